package org.engine.lib;

/**
 * Loads the game library on behalf of the application, as the activity does on
 * a phone. Loading from a class of the application's class loader ties the
 * library to that loader, so the natives of every class in the jar (SDK
 * observers, chat window, payment callbacks) resolve against it.
 */
public final class NativeLibrary {
    private NativeLibrary() {}

    public static void load(String path) {
        System.load(path);
    }
}
