package com.varnel.pylk.api;

/** The SDK's reports to the game's native library. */
public final class KXPlatformObserverForSO {
    private KXPlatformObserverForSO() {}

    public static native void OnShareNotify(ShareRet ret);

    public static native void OnFeedbackNotify(int flag, String desc);

    public static native String OnCrashExtMessageNotify();

    public static native void OnLoginNotify(LoginRet ret);

    public static native void OnWakeupNotify(WakeupRet ret);

    public static native void OnLocationNotify(RelationRet ret);

    public static native void OnRelationNotify(RelationRet ret);
}
