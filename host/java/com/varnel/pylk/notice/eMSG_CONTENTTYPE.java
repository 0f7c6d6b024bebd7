package com.varnel.pylk.notice;

/** What a notice's content is. */
public enum eMSG_CONTENTTYPE {
    eMSG_CONTENTTYPE_TEXT(0), eMSG_CONTENTTYPE_IMAGE(1), eMSG_CONTENTTYPE_WEB(2);

    private final int value;

    eMSG_CONTENTTYPE(int value) {
        this.value = value;
    }

    public int val() {
        return value;
    }

    /** The constant of that number, or null. */
    public static eMSG_CONTENTTYPE getEnum(int value) {
        for (eMSG_CONTENTTYPE e : values()) if (e.value == value) return e;
        return null;
    }
}
