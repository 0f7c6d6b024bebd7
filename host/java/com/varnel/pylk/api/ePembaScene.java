package com.varnel.pylk.api;

/** Where a Pemba share goes: a chat or the friends' feed. */
public enum ePembaScene {
    PembaScene_Session(0), PembaScene_Timeline(1);

    private final int value;

    ePembaScene(int value) {
        this.value = value;
    }

    public int val() {
        return value;
    }

    /** The constant of that number, or null. */
    public static ePembaScene getEnum(int value) {
        for (ePembaScene e : values()) if (e.value == value) return e;
        return null;
    }
}
