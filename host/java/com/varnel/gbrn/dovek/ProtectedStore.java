package com.varnel.gbrn.dovek;

import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.file.AtomicMoveNotSupportedException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.nio.file.StandardCopyOption;
import java.nio.file.attribute.PosixFilePermissions;
import java.util.Properties;

/**
 * The platform's protected store for credentials (on a phone a keystore-backed
 * encrypted store). This stand-in keeps one properties file that only the
 * owner may read or write, in a folder only the owner may enter, and replaces
 * it atomically so a crash never leaves half a store.
 */
public final class ProtectedStore {
    private static final String FILE_NAME = "protected-store.properties";
    private static Path directory;

    private ProtectedStore() {}

    /** Where the store lives; by default the "protected" folder of the working directory. */
    public static synchronized void setDirectory(String path) {
        directory = (path == null || path.isEmpty()) ? null : Paths.get(path);
    }

    public static synchronized String getDirectory() {
        return folder().toString();
    }

    /** The stored value, or null when the key is absent or the store cannot be read. */
    public static synchronized String get(String key) {
        if (key == null) return null;
        Properties p = load();
        return p == null ? null : p.getProperty(key);
    }

    public static synchronized boolean put(String key, String value) {
        if (key == null || value == null) return false;
        Properties p = load();
        if (p == null) return false;
        p.setProperty(key, value);
        return save(p);
    }

    /** True when the key is gone afterwards (also when it was never there). */
    public static synchronized boolean remove(String key) {
        if (key == null) return false;
        Properties p = load();
        if (p == null) return false;
        if (p.remove(key) == null) return true;
        return save(p);
    }

    private static Path folder() {
        if (directory != null) return directory;
        // The desktop host puts the store in its run folder, beside the app's files.
        String configured = System.getProperty("zr.protected");
        if (configured != null && !configured.isEmpty()) return Paths.get(configured);
        return Paths.get(System.getProperty("user.dir"), "protected");
    }

    // An absent file is an empty store; an unreadable one is a failure.
    private static Properties load() {
        Properties p = new Properties();
        Path file = folder().resolve(FILE_NAME);
        if (!Files.exists(file)) return p;
        try (InputStream in = Files.newInputStream(file)) {
            p.load(in);
            return p;
        } catch (IOException | IllegalArgumentException e) {
            return null;
        }
    }

    private static boolean save(Properties p) {
        Path dir = folder();
        Path tmp = null;
        try {
            if (!Files.isDirectory(dir)) {
                Files.createDirectories(dir, PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rwx------")));
            }
            // Created owner-only from the start, so the token is never readable by others, even briefly.
            tmp = Files.createTempFile(dir, "store", ".tmp",
                    PosixFilePermissions.asFileAttribute(PosixFilePermissions.fromString("rw-------")));
            try (OutputStream out = Files.newOutputStream(tmp)) {
                p.store(out, null);
            }
            Path file = dir.resolve(FILE_NAME);
            try {
                Files.move(tmp, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
            } catch (AtomicMoveNotSupportedException e) {
                Files.move(tmp, file, StandardCopyOption.REPLACE_EXISTING);
            }
            return true;
        } catch (IOException | UnsupportedOperationException e) {
            if (tmp != null) {
                try {
                    Files.deleteIfExists(tmp);
                } catch (IOException ignored) {
                    // Nothing more to do: the store itself is unchanged.
                }
            }
            return false;
        }
    }
}
