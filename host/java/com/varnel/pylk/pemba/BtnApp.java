package com.varnel.pylk.pemba;

/** A button opening the game. */
public class BtnApp extends BtnBase {
    private String mName;
    public void setmName(String v) {
        mName = v;
    }
    private String mMessageExt;
    public void setmMessageExt(String v) {
        mMessageExt = v;
    }

    @Override
    public String describe() {
        return "BtnApp" + ";mName=" + mName + ";mMessageExt=" + mMessageExt;
    }
}
