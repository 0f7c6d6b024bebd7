package com.varnel.ravelkit;

/**
 * The recording assistant's link to the game engine: the three calls the
 * library exports. Call them on the engine's thread, as a phone's recording
 * SDK does through the engine's GL-thread queue.
 */
public final class EngineVidrelAssistant {
    private EngineVidrelAssistant() {}

    public static native void StartRecord(int width, int height, float interval);

    public static native void StopRecord();

    public static native String GetEngineVersion();
}
