package com.varnel.pylk.pemba;

/** A picture message body. */
public class MsgImage extends MsgBase {
    private String mPicUrl;
    public void setmPicUrl(String v) {
        mPicUrl = v;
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
        return "MsgImage" + ";mPicUrl=" + mPicUrl + ";mHeight=" + mHeight + ";mWidth=" + mWidth;
    }
}
