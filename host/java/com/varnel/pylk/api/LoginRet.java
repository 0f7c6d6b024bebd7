package com.varnel.pylk.api;

import java.util.Vector;

/** A login result or the stored login record. */
public class LoginRet {
    public int flag;
    public String desc;
    public int platform;
    public String open_id;
    public Vector<TokenRet> token = new Vector<>();
    public String user_id;
    public String pf;
    public String pf_key;

    public LoginRet() {}

    void copyFrom(LoginRet o) {
        flag = o.flag;
        desc = o.desc;
        platform = o.platform;
        open_id = o.open_id;
        token = new Vector<>(o.token);
        user_id = o.user_id;
        pf = o.pf;
        pf_key = o.pf_key;
    }
}
