package com.varnel.pylk.pemba;

/** A button opening a web page. */
public class BtnWeb extends BtnBase {
    private String mName;
    public void setmName(String v) {
        mName = v;
    }
    private String mUrl;
    public void setmUrl(String v) {
        mUrl = v;
    }

    @Override
    public String describe() {
        return "BtnWeb" + ";mName=" + mName + ";mUrl=" + mUrl;
    }
}
