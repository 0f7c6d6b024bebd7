package org.engine.lib;

import java.security.SecureRandom;
import javax.crypto.Cipher;
import javax.crypto.spec.GCMParameterSpec;
import javax.crypto.spec.SecretKeySpec;

/**
 * The message cipher: AES-256-GCM. A ciphertext is a fresh random 12-byte IV,
 * then the encrypted bytes, then the 16-byte tag. The key is the 32 bytes
 * handed to initialize; any other length leaves the cipher without a key.
 */
public final class aes256 {
    private static final int IV_BYTES = 12;
    private static final int TAG_BITS = 128;
    private static volatile SecretKeySpec key;
    // A cipher object per thread, made once: getting one is dearer than
    // deciphering a small table. Each use initialises it with its own IV.
    // A subclass, not a lambda: the class is set up at launch, where a
    // lambda's first bootstrap is a noticeable cost.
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

    // Only enciphering needs random IVs; seeding a generator is left until then.
    private static final class Random {
        static final SecureRandom SOURCE = new SecureRandom();
    }

    private aes256() {}

    public static void initialize(byte[] keyBytes) {
        key = (keyBytes != null && keyBytes.length == 32) ? new SecretKeySpec(keyBytes.clone(), "AES") : null;
    }

    /** Returns null when no key is set or the cipher fails. */
    public static byte[] encrypt(byte[] plain) {
        SecretKeySpec k = key;
        if (k == null || plain == null) return null;
        try {
            byte[] iv = new byte[IV_BYTES];
            Random.SOURCE.nextBytes(iv);
            Cipher c = CIPHERS.get();
            if (c == null) return null;
            c.init(Cipher.ENCRYPT_MODE, k, new GCMParameterSpec(TAG_BITS, iv));
            byte[] body = c.doFinal(plain);
            byte[] out = new byte[IV_BYTES + body.length];
            System.arraycopy(iv, 0, out, 0, IV_BYTES);
            System.arraycopy(body, 0, out, IV_BYTES, body.length);
            return out;
        } catch (Exception e) {
            return null;
        }
    }

    /** Returns null when no key is set, the input is short or the tag fails. */
    public static byte[] decrypt(byte[] data) {
        SecretKeySpec k = key;
        if (k == null || data == null || data.length < IV_BYTES + TAG_BITS / 8) return null;
        try {
            Cipher c = CIPHERS.get();
            if (c == null) return null;
            c.init(Cipher.DECRYPT_MODE, k, new GCMParameterSpec(TAG_BITS, data, 0, IV_BYTES));
            return c.doFinal(data, IV_BYTES, data.length - IV_BYTES);
        } catch (Exception e) {
            return null;
        }
    }
}
