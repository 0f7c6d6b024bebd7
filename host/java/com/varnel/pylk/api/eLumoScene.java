package com.varnel.pylk.api;

/** Where a Lumo share goes: the feed or a chat. */
public enum eLumoScene {
    LumoScene_Feed(1), LumoScene_Chat(2);

    private final int value;

    eLumoScene(int value) {
        this.value = value;
    }

    public int val() {
        return value;
    }

    /** The constant of that number, or null. */
    public static eLumoScene getEnum(int value) {
        for (eLumoScene e : values()) if (e.value == value) return e;
        return null;
    }
}
