package com.varnel.gbrn.dovek;

import java.io.IOException;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.URL;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.UUID;

/**
 * The game's payment bridge, played on a desktop: a purchase is written to a
 * journal and answered on a payment thread of its own with the configured
 * outcome ("success", "fail" or "needLogin"; an empty open id always asks for
 * a login). With a payment platform set (setPlatform, or the environment's
 * ZR_PAYMENT_URL), a success is first posted to it as a bill, as the SDK's
 * payment reaches its platform, so the game server can credit it; a post
 * that fails makes the purchase fail.
 */
public final class IapUtil {
    private IapUtil() {}

    private static final int TIMEOUT_MS = 5000;
    private static String outcome = "success";
    private static String platform = System.getenv("ZR_PAYMENT_URL");
    private static final List<String> JOURNAL = new ArrayList<>();

    public static synchronized void setOutcome(String value) {
        outcome = value;
    }

    public static synchronized void setPlatform(String url) {
        platform = url;
    }

    public static synchronized String[] takeJournal() {
        String[] out = JOURNAL.toArray(new String[0]);
        JOURNAL.clear();
        return out;
    }

    public static void buyGameMoney(String openId, String payToken, String sessionId, String sessionType,
            String zoneId, String pf, String pfKey, String amount) {
        String result;
        String url;
        synchronized (IapUtil.class) {
            JOURNAL.add(String.join("|", "buyGameMoney", openId, payToken, sessionId, sessionType, zoneId, pf, pfKey,
                    amount));
            result = openId == null || openId.isEmpty() ? "needLogin" : outcome;
            url = platform;
        }
        Thread t = new Thread(() -> {
            boolean paid = result.equals("success")
                    && (url == null || url.isEmpty() || postBill(url, openId, zoneId, pf, amount));
            if (paid) nativeIapSuccessCb();
            else if (result.equals("success")) nativeIapFailCb();
            else if (result.equals("needLogin")) nativeIapNeedLoginCb();
            else nativeIapFailCb();
        }, "iap");
        t.setDaemon(true);
        t.start();
    }

    // The purchase as the platform's bill; true when the platform took it.
    private static boolean postBill(String url, String openId, String zoneId, String pf, String amount) {
        String body = "{\"billno\":" + quote(UUID.randomUUID().toString()) + ",\"openid\":" + quote(openId)
                + ",\"zoneid\":" + quote(zoneId) + ",\"pf\":" + quote(pf) + ",\"amount\":" + quote(amount) + "}";
        HttpURLConnection c = null;
        try {
            c = (HttpURLConnection) new URL(url + "/pay").openConnection();
            c.setConnectTimeout(TIMEOUT_MS);
            c.setReadTimeout(TIMEOUT_MS);
            c.setRequestMethod("POST");
            c.setDoOutput(true);
            c.setRequestProperty("Content-Type", "application/json");
            try (OutputStream out = c.getOutputStream()) {
                out.write(body.getBytes(StandardCharsets.UTF_8));
            }
            return c.getResponseCode() == 200;
        } catch (IOException | ClassCastException e) {
            return false;
        } finally {
            if (c != null) c.disconnect();
        }
    }

    private static String quote(String text) {
        if (text == null) return "null";
        StringBuilder b = new StringBuilder("\"");
        for (char ch : text.toCharArray()) {
            if (ch == '"' || ch == '\\') b.append('\\').append(ch);
            else if (ch < 0x20) b.append(String.format("\\u%04x", (int) ch));
            else b.append(ch);
        }
        return b.append('"').toString();
    }

    public static native void nativeIapNeedLoginCb();

    public static native void nativeIapSuccessCb();

    public static native void nativeIapFailCb();
}
