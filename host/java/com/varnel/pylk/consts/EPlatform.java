package com.varnel.pylk.consts;

/** The SDK's login platforms: the two messengers. */
public enum EPlatform {
    ePlatform_None(0), ePlatform_Pemba(1), ePlatform_Lumo(2);

    private final int value;

    EPlatform(int value) {
        this.value = value;
    }

    public int val() {
        return value;
    }

    /** The constant of that number, or null. */
    public static EPlatform getEnum(int value) {
        for (EPlatform e : values()) if (e.value == value) return e;
        return null;
    }
}
