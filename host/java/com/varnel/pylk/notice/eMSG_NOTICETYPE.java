package com.varnel.pylk.notice;

/** Kinds of SDK notices. */
public enum eMSG_NOTICETYPE {
    eMSG_NOTICETYPE_ALERT(0), eMSG_NOTICETYPE_SCROLL(1), eMSG_NOTICETYPE_ALL(2);

    private final int value;

    eMSG_NOTICETYPE(int value) {
        this.value = value;
    }

    public int val() {
        return value;
    }

    /** The constant of that number, or null. */
    public static eMSG_NOTICETYPE getEnum(int value) {
        for (eMSG_NOTICETYPE e : values()) if (e.value == value) return e;
        return null;
    }
}
