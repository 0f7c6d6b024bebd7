package org.engine.lib;

import java.io.File;
import java.nio.ByteBuffer;
import java.security.SecureRandom;
import javax.crypto.Cipher;
import javax.crypto.spec.GCMParameterSpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * The message cipher: AES-256-GCM. A ciphertext is a fresh random 12-byte IV,
 * then the encrypted bytes, then the 16-byte tag. The key is the 32 bytes
 * handed to initialize; any other length leaves the cipher without a key.
 *
 * As on a phone, where the platform's cipher is native code behind its Java
 * class, the work is done by the native library libaes256.so beside the jar
 * (or where -Dzr.cipher.library names it). Without it the JDK's own cipher
 * does the same work: same format, same results, but it costs the launch a
 * hundred milliseconds and more to set up and runs interpreted until the JIT
 * has compiled it.
 */
public final class aes256 {
    private static final int IV_BYTES = 12;
    private static final int TAG_BITS = 128;
    // Whether the native cipher is wanted; it is used when its library loads.
    private static volatile boolean nativeWanted = true;
    private static volatile byte[] key;

    private aes256() {}

    // The natives are loaded at the first ciphering, not when the key is set
    // at the launch: the launch itself deciphers nothing.
    private static final class Native {
        static final boolean LOADED = loadNative();
    }

    private static boolean useNative() {
        return nativeWanted && Native.LOADED;
    }

    public static void initialize(byte[] keyBytes) {
        key = (keyBytes != null && keyBytes.length == 32) ? keyBytes.clone() : null;
    }

    /**
     * Chooses the native cipher (when loaded) or the JDK's; tests run both.
     * Returns whether the native one is in use afterwards.
     */
    public static boolean useNativeCipher(boolean on) {
        nativeWanted = on;
        return useNative();
    }

    /** Returns null when no key is set or the cipher fails. */
    public static byte[] encrypt(byte[] plain) {
        byte[] k = key;
        if (k == null || plain == null) return null;
        return useNative() ? nativeEncrypt(k, plain) : Jdk.encrypt(k, plain);
    }

    /** Returns null when no key is set, the input is short or the tag fails. */
    public static byte[] decrypt(byte[] data) {
        byte[] k = key;
        if (k == null || data == null || data.length < IV_BYTES + TAG_BITS / 8) return null;
        return useNative() ? nativeDecrypt(k, data) : Jdk.decrypt(k, data);
    }

    /**
     * Deciphers the bytes of data from its position to its limit (IV, body,
     * tag) into plain from its position, which must have room for the body.
     * Direct buffers over the caller's memory are read and written in place
     * by the native cipher, with no copy on either side. Returns the plain
     * length, or -1 when no key is set, the input is short, plain has too
     * little room or the tag fails; the buffers' positions do not move.
     */
    public static int decrypt(ByteBuffer data, ByteBuffer plain) {
        byte[] k = key;
        if (k == null || data == null || plain == null) return -1;
        int length = data.remaining() - IV_BYTES - TAG_BITS / 8;
        if (length < 0 || plain.remaining() < length || plain.isReadOnly()) return -1;
        if (useNative() && data.isDirect() && plain.isDirect()) {
            return nativeDecryptInto(k, data, data.position(), data.remaining(), plain, plain.position());
        }
        return Jdk.decrypt(k, data.duplicate(), plain.duplicate());
    }

    private static native byte[] nativeEncrypt(byte[] key, byte[] plain);

    private static native int nativeDecryptInto(byte[] key, ByteBuffer data, int offset, int length, ByteBuffer plain,
                                                int plainOffset);

    private static native byte[] nativeDecrypt(byte[] key, byte[] data);

    private static boolean loadNative() {
        try {
            String path = System.getProperty("zr.cipher.library");
            if (path == null || path.isEmpty()) {
                File jar = new File(aes256.class.getProtectionDomain().getCodeSource().getLocation().toURI());
                path = new File(jar.getParentFile(), "libaes256.so").getPath();
            }
            if (!new File(path).isFile()) return false;
            System.load(path);
            return true;
        } catch (Throwable e) {
            return false;
        }
    }

    // The JDK's cipher, set up only when it is used.
    private static final class Jdk {
        private static final SecureRandom RANDOM = new SecureRandom();
        // A cipher object per thread, made once: getting one is dearer than
        // deciphering a small table. Each use initialises it with its own IV.
        private static final ThreadLocal<Cipher> CIPHERS = new ThreadLocal<Cipher>() {
            @Override
            protected Cipher initialValue() {
                try {
                    return Cipher.getInstance("AES/GCM/NoPadding");
                } catch (Exception e) {
                    return null;
                }
            }
        };

        static byte[] encrypt(byte[] k, byte[] plain) {
            try {
                byte[] iv = new byte[IV_BYTES];
                RANDOM.nextBytes(iv);
                Cipher c = CIPHERS.get();
                if (c == null) return null;
                c.init(Cipher.ENCRYPT_MODE, new SecretKeySpec(k, "AES"), new GCMParameterSpec(TAG_BITS, iv));
                byte[] body = c.doFinal(plain);
                byte[] out = new byte[IV_BYTES + body.length];
                System.arraycopy(iv, 0, out, 0, IV_BYTES);
                System.arraycopy(body, 0, out, IV_BYTES, body.length);
                return out;
            } catch (Exception e) {
                return null;
            }
        }

        static byte[] decrypt(byte[] k, byte[] data) {
            try {
                Cipher c = CIPHERS.get();
                if (c == null) return null;
                c.init(Cipher.DECRYPT_MODE, new SecretKeySpec(k, "AES"), new GCMParameterSpec(TAG_BITS, data, 0, IV_BYTES));
                return c.doFinal(data, IV_BYTES, data.length - IV_BYTES);
            } catch (Exception e) {
                return null;
            }
        }

        // The buffers are the caller's duplicates: their positions may move.
        static int decrypt(byte[] k, ByteBuffer data, ByteBuffer plain) {
            try {
                Cipher c = CIPHERS.get();
                if (c == null) return -1;
                byte[] iv = new byte[IV_BYTES];
                data.get(iv);
                c.init(Cipher.DECRYPT_MODE, new SecretKeySpec(k, "AES"), new GCMParameterSpec(TAG_BITS, iv));
                return c.doFinal(data, plain);
            } catch (Exception e) {
                return -1;
            }
        }
    }
}
