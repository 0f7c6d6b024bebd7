package com.varnel.gbrn.dovek;

import java.util.ArrayList;
import java.util.List;

/**
 * The game's payment bridge, played on a desktop: a purchase is written to a
 * journal and answered on a payment thread of its own with the configured
 * outcome ("success", "fail" or "needLogin"; an empty open id always asks for
 * a login).
 */
public final class IapUtil {
    private IapUtil() {}

    private static String outcome = "success";
    private static final List<String> JOURNAL = new ArrayList<>();

    public static synchronized void setOutcome(String value) {
        outcome = value;
    }

    public static synchronized String[] takeJournal() {
        String[] out = JOURNAL.toArray(new String[0]);
        JOURNAL.clear();
        return out;
    }

    public static void buyGameMoney(String openId, String payToken, String sessionId, String sessionType,
            String zoneId, String pf, String pfKey, String amount) {
        String result;
        synchronized (IapUtil.class) {
            JOURNAL.add(String.join("|", "buyGameMoney", openId, payToken, sessionId, sessionType, zoneId, pf, pfKey,
                    amount));
            result = openId == null || openId.isEmpty() ? "needLogin" : outcome;
        }
        Thread t = new Thread(() -> {
            if (result.equals("success")) nativeIapSuccessCb();
            else if (result.equals("needLogin")) nativeIapNeedLoginCb();
            else nativeIapFailCb();
        }, "iap");
        t.setDaemon(true);
        t.start();
    }

    public static native void nativeIapNeedLoginCb();

    public static native void nativeIapSuccessCb();

    public static native void nativeIapFailCb();
}
