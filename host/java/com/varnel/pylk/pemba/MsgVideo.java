package com.varnel.pylk.pemba;

/** A video message body. */
public class MsgVideo extends MsgBase {
    private String mPicUrl;
    public void setmPicUrl(String v) {
        mPicUrl = v;
    }
    private String mMediaUrl;
    public void setmMediaUrl(String v) {
        mMediaUrl = v;
    }
    private int mHeight;
    public void setmHeight(int v) {
        mHeight = v;
    }
    private int mWidth;
    public void setmWidth(int v) {
        mWidth = v;
    }

    @Override
    public String describe() {
        return "MsgVideo" + ";mPicUrl=" + mPicUrl + ";mMediaUrl=" + mMediaUrl + ";mHeight=" + mHeight + ";mWidth=" + mWidth;
    }
}
