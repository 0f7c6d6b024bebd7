package com.varnel.pylk.pemba;

/** A link message body. */
public class MsgLink extends MsgBase {
    private String mIconUrl;
    public void setmIconUrl(String v) {
        mIconUrl = v;
    }
    private String mUrl;
    public void setmUrl(String v) {
        mUrl = v;
    }

    @Override
    public String describe() {
        return "MsgLink" + ";mIconUrl=" + mIconUrl + ";mUrl=" + mUrl;
    }
}
