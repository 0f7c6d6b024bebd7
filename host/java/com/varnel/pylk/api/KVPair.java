package com.varnel.pylk.api;

/** One key and value of a wake-up's extra information. */
public class KVPair {
    public String key;
    public String value;

    public KVPair() {}

    public KVPair(String key, String value) {
        this.key = key;
        this.value = value;
    }
}
