package com.varnel.pylk.api;

/** One token of a login: its type, value and expiry (seconds since 1970). */
public class TokenRet {
    public int type;
    public String value;
    public long expiration;

    public TokenRet() {}

    public TokenRet(int type, String value, long expiration) {
        this.type = type;
        this.value = value;
        this.expiration = expiration;
    }
}
