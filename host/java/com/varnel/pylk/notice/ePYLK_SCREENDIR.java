package com.varnel.pylk.notice;

/** The screen direction a notice picture is made for. */
public enum ePYLK_SCREENDIR {
    ePYLK_SCREENDIR_SENSOR(0), ePYLK_SCREENDIR_PORTRAIT(1), ePYLK_SCREENDIR_LANDSCAPE(2);

    private final int value;

    ePYLK_SCREENDIR(int value) {
        this.value = value;
    }

    public int val() {
        return value;
    }

    /** The constant of that number, or null. */
    public static ePYLK_SCREENDIR getEnum(int value) {
        for (ePYLK_SCREENDIR e : values()) if (e.value == value) return e;
        return null;
    }
}
