package com.varnel.pylk.lumo;

/** Messenger functions whose support can be asked for. */
public enum ApiName {
    Lumo_Api_Share(0), Lumo_Api_Group(1), Lumo_Api_GameFriend(2);

    private final int value;

    ApiName(int value) {
        this.value = value;
    }

    public int val() {
        return value;
    }

    /** The constant of that number, or null. */
    public static ApiName getEnum(int value) {
        for (ApiName e : values()) if (e.value == value) return e;
        return null;
    }
}
