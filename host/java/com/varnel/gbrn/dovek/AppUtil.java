package com.varnel.gbrn.dovek;

import java.io.File;
import java.io.FileInputStream;
import java.io.IOException;
import java.net.Inet4Address;
import java.net.InetAddress;
import java.net.NetworkInterface;
import java.net.SocketException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.security.SecureRandom;
import java.util.Collections;
import java.util.List;
import java.util.UUID;

/**
 * The game's Android utility class, played on a desktop: every device fact is
 * this machine's own, read anew on each call. What a desktop lacks is answered
 * as a phone without it would (no carrier, no SD card unless one is given).
 * The phone-only facts a run may want to choose come from system properties:
 * zr.versionName, zr.apiLevel, zr.screen.width, zr.screen.height,
 * zr.screen.density and zr.sdcard (the folder that plays the SD card).
 * The host reads the machine's own facts natively before the VM starts, as a
 * phone's platform holds them ready, and hands them over as zr.device.id,
 * zr.device.name, zr.device.memory and zr.cpu.model; a fact not handed over
 * is read here from the machine, with the same answer.
 */
public final class AppUtil {
    // Seeded on the first random number: the device facts read at launch need none.
    private static final class Random {
        static final SecureRandom SOURCE = new SecureRandom();
    }
    // The Android level and phone screen this stand-in plays by default.
    private static final int DEFAULT_API_LEVEL = 30;
    private static final int DEFAULT_SCREEN_WIDTH = 1280;
    private static final int DEFAULT_SCREEN_HEIGHT = 720;
    private static final float DEFAULT_DENSITY = 2.0f;
    private static final String DEFAULT_VERSION_NAME = "1.2.0.0";

    private AppUtil() {}

    public static String getUniqueDeviceId() {
        String given = System.getProperty("zr.device.id");
        if (given != null) return given;
        String id = firstLine("/etc/machine-id");
        if (id != null && isHexId(id)) return id;
        // Containers may lack a machine id; the host name is the next stable fact.
        return UUID.nameUUIDFromBytes(hostName().getBytes(StandardCharsets.UTF_8)).toString().replace("-", "");
    }

    public static String getDeviceName() {
        // The host's reading, empty when the machine has no product name.
        String product = System.getProperty("zr.device.name");
        if (product == null) product = firstLine("/sys/class/dmi/id/product_name");
        if (product != null && !product.isEmpty()) return product;
        return "Desktop " + System.getProperty("os.arch", "unknown");
    }

    public static String getDeviceDesc() {
        return System.getProperty("os.name", "Unknown") + " " + System.getProperty("os.version", "");
    }

    public static int getAPIVersion() {
        return intProperty("zr.apiLevel", DEFAULT_API_LEVEL);
    }

    private static final java.util.ArrayDeque<Integer> FORCED_RANDOM = new java.util.ArrayDeque<>();

    /** The next random numbers to hand out, before the generator's (for tests of the native mapping). */
    public static synchronized void queueRandomInt(int value) {
        FORCED_RANDOM.add(value);
    }

    public static synchronized int getNextRandomInt() {
        Integer forced = FORCED_RANDOM.poll();
        return forced != null ? forced : Random.SOURCE.nextInt();
    }

    public static String getBundleVersionName() {
        return System.getProperty("zr.versionName", DEFAULT_VERSION_NAME);
    }

    /** The first IPv4 address of an interface that is up, loopback last. */
    public static String getDeviceIp() {
        try {
            for (NetworkInterface nif : interfaces()) {
                if (!nif.isUp() || nif.isLoopback()) continue;
                for (InetAddress a : Collections.list(nif.getInetAddresses())) {
                    if (a instanceof Inet4Address) return a.getHostAddress();
                }
            }
        } catch (SocketException e) {
            // fall through to loopback
        }
        return "127.0.0.1";
    }

    public static int getDeviceMemorySize() {
        String given = System.getProperty("zr.device.memory");
        if (given != null) {
            try {
                return Integer.parseInt(given);
            } catch (NumberFormatException e) {
                // read from the machine below
            }
        }
        String kb = procValue("/proc/meminfo", "MemTotal");
        if (kb == null) return 0;
        try {
            return (int) (Long.parseLong(digitsOf(kb)) / 1024);
        } catch (NumberFormatException e) {
            return 0;
        }
    }

    public static String getSDCardPath() {
        File root = sdCardRoot();
        return root == null ? "" : root.getPath();
    }

    public static boolean isSDCardExist() {
        File root = sdCardRoot();
        return root != null && root.isDirectory();
    }

    /** Creates the folder below the SD card root; a name leaving the root is refused. */
    public static boolean createFolderOnSDCard(String name) {
        File root = sdCardRoot();
        if (root == null || name == null || !root.isDirectory()) return false;
        Path base = root.toPath().toAbsolutePath().normalize();
        Path target = base.resolve(name).normalize();
        if (!target.startsWith(base)) return false;
        File folder = target.toFile();
        return folder.isDirectory() || folder.mkdirs();
    }

    public static String getCarrierName() {
        return "";
    }

    public static String getNetworkTypeName() {
        try {
            for (NetworkInterface nif : interfaces()) {
                if (nif.isUp() && !nif.isLoopback()) return "ETHERNET";
            }
        } catch (SocketException e) {
            // no interfaces to report
        }
        return "NONE";
    }

    public static String getCPUTypeName() {
        String given = System.getProperty("zr.cpu.model");
        if (given != null) return given;
        String model = procValue("/proc/cpuinfo", "model name");
        return model != null ? model : System.getProperty("os.arch", "");
    }

    /** Hertz: the top frequency when the kernel reports one, else the current. */
    public static float getCPUFrequency() {
        String khz = firstLine("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
        try {
            if (khz != null) return Float.parseFloat(khz) * 1000f;
            String mhz = procValue("/proc/cpuinfo", "cpu MHz");
            if (mhz != null) return Float.parseFloat(mhz) * 1.0e6f;
        } catch (NumberFormatException e) {
            // unreadable: reported as unknown
        }
        return 0f;
    }

    public static int getCPUCoreNum() {
        return Runtime.getRuntime().availableProcessors();
    }

    public static int getScreenWidth() {
        return intProperty("zr.screen.width", DEFAULT_SCREEN_WIDTH);
    }

    public static int getScreenHeight() {
        return intProperty("zr.screen.height", DEFAULT_SCREEN_HEIGHT);
    }

    public static float getPixelDensity() {
        // No text for the default: the first float printed or parsed loads
        // the VM's decimal conversion classes, a good part of a millisecond.
        String density = System.getProperty("zr.screen.density");
        if (density == null) return DEFAULT_DENSITY;
        try {
            return Float.parseFloat(density);
        } catch (NumberFormatException e) {
            return DEFAULT_DENSITY;
        }
    }

    private static File sdCardRoot() {
        String path = System.getProperty("zr.sdcard");
        return path == null || path.isEmpty() ? null : new File(path);
    }

    private static List<NetworkInterface> interfaces() throws SocketException {
        java.util.Enumeration<NetworkInterface> all = NetworkInterface.getNetworkInterfaces();
        return all == null ? Collections.emptyList() : Collections.list(all);
    }

    private static String hostName() {
        String name = firstLine("/etc/hostname");
        return name != null ? name : "localhost";
    }

    // Loops, not regular expressions: the first pattern compiled in a VM
    // costs several milliseconds, and these run at launch.
    private static boolean isHexId(String id) {
        if (id.length() < 8) return false;
        for (int i = 0; i < id.length(); ++i) {
            char c = id.charAt(i);
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
        }
        return true;
    }

    private static String digitsOf(String text) {
        StringBuilder digits = new StringBuilder(text.length());
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (c >= '0' && c <= '9') digits.append(c);
        }
        return digits.toString();
    }

    private static int intProperty(String key, int fallback) {
        try {
            return Integer.parseInt(System.getProperty(key, Integer.toString(fallback)).trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    private static String firstLine(String path) {
        String text = readText(path);
        if (text == null || text.isEmpty()) return null;
        int end = text.indexOf('\n');
        return (end < 0 ? text : text.substring(0, end)).trim();
    }

    /** The value of the first "key : value" line of a /proc file. */
    private static String procValue(String path, String key) {
        // Read a block at a time up to the first match: /proc/cpuinfo repeats
        // every fact for each core, and the kernel writes only the cores a
        // read reaches (all of them cost the launch most of a millisecond).
        try (FileInputStream in = new FileInputStream(path)) {
            java.io.ByteArrayOutputStream bytes = new java.io.ByteArrayOutputStream();
            byte[] block = new byte[4096];
            String text = "";
            int start = 0;
            for (int n; (n = in.read(block)) > 0;) {
                bytes.write(block, 0, n);
                // Whole lines only are looked at: a character cut at the block's end is read again whole.
                text = new String(bytes.toByteArray(), StandardCharsets.UTF_8);
                for (int end; (end = text.indexOf('\n', start)) >= 0; start = end + 1) {
                    String value = valueOf(text.substring(start, end), key);
                    if (value != null) return value;
                }
            }
            return start < text.length() ? valueOf(text.substring(start), key) : null;
        } catch (IOException | RuntimeException e) {
            return null;
        }
    }

    // The value of a "key : value" line when its key is key.
    private static String valueOf(String line, String key) {
        int colon = line.indexOf(':');
        return colon > 0 && line.substring(0, colon).trim().equals(key) ? line.substring(colon + 1).trim() : null;
    }

    // A plain stream read: the NIO file classes are not among those the VM
    // keeps ready, and loading them was a good share of the launch.
    private static String readText(String path) {
        try (FileInputStream in = new FileInputStream(path)) {
            return new String(in.readAllBytes(), StandardCharsets.UTF_8);
        } catch (IOException | RuntimeException e) {
            return null;
        }
    }

    // ---- native UI, notifications, store pages and emoji -------------------
    // A desktop has no Android UI: each call is written to the journal (read by
    // tests and by the host's log) and to stderr.

    private static final List<String> JOURNAL = new java.util.ArrayList<>();
    private static final java.util.Map<Integer, String> NOTIFICATIONS = new java.util.TreeMap<>();
    private static final java.util.Map<Integer, String> CHAT_FRIENDS = new java.util.LinkedHashMap<>();

    private static synchronized void note(String line) {
        JOURNAL.add(line);
        System.err.println("[AppUtil] " + line);
    }

    /** Every UI call since the last take, one line each; the journal starts empty again. */
    public static synchronized String[] takeJournal() {
        String[] out = JOURNAL.toArray(new String[0]);
        JOURNAL.clear();
        return out;
    }

    /** The scheduled local notifications as "id seconds text" lines, by id. */
    public static synchronized String[] scheduledNotifications() {
        List<String> out = new java.util.ArrayList<>();
        for (java.util.Map.Entry<Integer, String> e : NOTIFICATIONS.entrySet()) out.add(e.getKey() + " " + e.getValue());
        return out.toArray(new String[0]);
    }

    public static synchronized void activateLocalNotification(int id, String text, int seconds) {
        NOTIFICATIONS.put(id, seconds + " " + text);
        note("activateLocalNotification " + id + " " + seconds + " " + text);
    }

    public static synchronized void deactivateLocalNotification(int id) {
        NOTIFICATIONS.remove(id);
        note("deactivateLocalNotification " + id);
    }

    public static void showStartNoticeMessage(String url) {
        note("showStartNoticeMessage " + url);
    }

    public static void showChatView() {
        ChatDialog.show();
        note("showChatView");
    }

    public static void showExitDialog() {
        note("showExitDialog");
    }

    public static void showPYLKSelectAccountDialog() {
        note("showPYLKSelectAccountDialog");
    }

    public static void synchChatMessage(boolean fromMe, int chatType, int chatId, String from, String to,
                                        String message, String time) {
        note("synchChatMessage " + fromMe + " " + chatType + " " + chatId + " " + from + " " + to + " " + message
                + " " + time);
    }

    public static synchronized void synchFriendList(int userId, String name) {
        CHAT_FRIENDS.put(userId, name);
        note("synchFriendList " + userId + " " + name);
    }

    public static synchronized void resetFriendData() {
        CHAT_FRIENDS.clear();
        note("resetFriendData");
    }

    /** Installed packages come from the comma-separated system property zr.packages. */
    public static boolean isPackageInstalled(String name) {
        if (name == null || name.isEmpty()) return false;
        for (String p : System.getProperty("zr.packages", "").split(",")) {
            if (p.trim().equals(name)) return true;
        }
        return false;
    }

    public static void showDetailInStore(String name) {
        note("showDetailInStore " + name);
    }

    public static void showDetailInAllStore() {
        note("showDetailInAllStore");
    }

    public static void showNativeMsg(String text) {
        note("showNativeMsg " + text);
    }

    public static boolean containEmoji(String text) {
        if (text == null) return false;
        return text.codePoints().anyMatch(AppUtil::isEmoji);
    }

    public static String filterEmoji(String text) {
        if (text == null) return "";
        StringBuilder out = new StringBuilder(text.length());
        text.codePoints().filter(cp -> !isEmoji(cp)).forEach(out::appendCodePoint);
        return out.toString();
    }

    // Pictographs, emoticons, transport and map symbols, dingbats, the
    // miscellaneous symbols, variation selectors and the joiner that glues
    // emoji sequences together.
    private static boolean isEmoji(int cp) {
        return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || (cp >= 0xFE00 && cp <= 0xFE0F)
                || cp == 0x200D || (cp >= 0x1F1E6 && cp <= 0x1F1FF) || (cp >= 0xE0020 && cp <= 0xE007F);
    }
}
