package com.varnel.gbrn.dovek;

/**
 * The native chat window, played on a desktop: it draws nothing, but it
 * knows whether the game opened it, and a test (or the host's script) can
 * have it send a line the way a player's tap would, from the window's own
 * UI thread.
 */
public class ChatDialog {
    private static volatile boolean open;

    public native void sendGrobleMsg(String message);

    public native void sendPrivateMsg(String target, String message);

    /** The game asked for the window (AppUtil.showChatView). */
    static void show() {
        open = true;
    }

    /** Whether the game has opened the window since the process started. */
    public static boolean isOpen() {
        return open;
    }

    private static void onUiThread(Runnable r) {
        Thread ui = new Thread(r, "chat-ui");
        ui.start();
        try {
            ui.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** A world-chat line typed and sent. */
    public static void typeWorldLine(String message) {
        onUiThread(() -> new ChatDialog().sendGrobleMsg(message));
    }

    /** A private line to the target typed and sent. */
    public static void typePrivateLine(String target, String message) {
        onUiThread(() -> new ChatDialog().sendPrivateMsg(target, message));
    }
}
