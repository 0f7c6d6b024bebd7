package com.varnel.pylk.pemba;

/** A button opening the ranking. */
public class BtnRank extends BtnBase {
    private String mName;
    public void setmName(String v) {
        mName = v;
    }
    private String mTitle;
    public void setmTitle(String v) {
        mTitle = v;
    }
    private String mRankViewButtonName;
    public void setmRankViewButtonName(String v) {
        mRankViewButtonName = v;
    }
    private String mMessageExt;
    public void setmMessageExt(String v) {
        mMessageExt = v;
    }

    @Override
    public String describe() {
        return "BtnRank" + ";mName=" + mName + ";mTitle=" + mTitle + ";mRankViewButtonName=" + mRankViewButtonName + ";mMessageExt=" + mMessageExt;
    }
}
