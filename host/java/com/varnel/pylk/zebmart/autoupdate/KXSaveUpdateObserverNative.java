package com.varnel.pylk.zebmart.autoupdate;

/** The self-update's reports to the game's native library. */
public final class KXSaveUpdateObserverNative {
    private KXSaveUpdateObserverNative() {}

    public static native void OnCheckNeedUpdateInfo(long newApkSize, String newFeature, long patchSize, int status,
            String updateDownloadUrl, int updateMethod);

    public static native void OnDownloadAppProgressChanged(long received, long total);

    public static native void OnDownloadAppStateChanged(int state, int errorCode, String errorMsg);

    public static native void OnDownloadZEBProgressChanged(String url, long received, long total);

    public static native void OnDownloadZEBStateChanged(String url, int state, int errorCode, String errorMsg);
}
