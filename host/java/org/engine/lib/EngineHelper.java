package org.engine.lib;

import java.net.NetworkInterface;
import java.net.SocketException;
import java.util.Enumeration;

/**
 * The engine's Java helper. On a desktop the network counts as reachable when
 * any interface is up, loopback included: the peers the game talks to here run
 * on loopback. A test or the host can force the answer with
 * setNetworkReachable, or start the JVM with -Dzr.network=up or down.
 */
public final class EngineHelper {
    private static volatile Boolean forced = fromProperty(System.getProperty("zr.network"));

    private EngineHelper() {}

    public static boolean isNetworkOK() {
        Boolean f = forced;
        if (f != null) return f;
        try {
            Enumeration<NetworkInterface> all = NetworkInterface.getNetworkInterfaces();
            while (all != null && all.hasMoreElements()) {
                if (all.nextElement().isUp()) return true;
            }
        } catch (SocketException e) {
            return false;
        }
        return false;
    }

    /** Forces isNetworkOK's answer (reconnect tests play a lost network); null goes back to asking the machine. */
    public static void setNetworkReachable(Boolean reachable) {
        forced = reachable;
    }

    private static Boolean fromProperty(String value) {
        if ("up".equals(value)) return Boolean.TRUE;
        if ("down".equals(value)) return Boolean.FALSE;
        return null;
    }
}
