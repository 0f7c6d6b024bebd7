package com.varnel.ravelkit;

/**
 * The recording assistant's SDK API, played on a desktop: it records nothing
 * to video, but keeps what it was told (the render hook it got, the frames it
 * was asked for, the game's background and foreground changes) for the host's
 * log and for tests.
 */
public final class SornSdkApi {
    private static long hook;
    private static boolean recording;
    private static int frames;
    private static int backgrounds;
    private static int foregrounds;

    private SornSdkApi() {}

    public static synchronized void onStartRecordVideo(long renderHook) {
        hook = renderHook;
        recording = true;
        frames = 0;
    }

    public static synchronized void onUpdateVideoFrame() {
        if (recording) frames++;
    }

    public static synchronized void onStopRecordVideo() {
        recording = false;
    }

    public static synchronized void onGameEnterBackground() {
        backgrounds++;
    }

    public static synchronized void onGameEnterForeground() {
        foregrounds++;
    }

    public static synchronized long getRenderHook() {
        return hook;
    }

    public static synchronized boolean isRecording() {
        return recording;
    }

    public static synchronized int getFrameCount() {
        return frames;
    }

    public static synchronized int getBackgroundCount() {
        return backgrounds;
    }

    public static synchronized int getForegroundCount() {
        return foregrounds;
    }
}
