package com.varnel.pylk.api;

import com.varnel.pylk.consts.EPlatform;
import com.varnel.pylk.lumo.ApiName;
import com.varnel.pylk.notice.NoticeInfo;
import com.varnel.pylk.notice.NoticePic;
import com.varnel.pylk.notice.eMSG_CONTENTTYPE;
import com.varnel.pylk.notice.eMSG_NOTICETYPE;
import com.varnel.pylk.notice.ePYLK_SCREENDIR;
import com.varnel.pylk.pemba.BtnBase;
import com.varnel.pylk.pemba.MsgBase;
import com.varnel.pylk.zebmart.autoupdate.KXSaveUpdateObserverNative;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;
import java.util.Vector;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.ThreadFactory;
import java.util.concurrent.TimeUnit;

/**
 * The publisher SDK's API, played on a desktop. Both messengers are
 * "installed" and answer at once: a login succeeds with the configured open id
 * and tokens, shares succeed, the profile queries return the player and three
 * friends with picture addresses under the configured base (the passport
 * server's /pic/ serves such pictures), the update check
 * and downloads run through their five reports. Every report reaches the game
 * on the SDK's own thread, as on a phone. Every call is written to a journal
 * that tests read ("name|arg|arg...").
 */
public final class KXPlatform {
    private KXPlatform() {}

    // ---- configuration (tests and the desktop host) ------------------------

    // The host may set both with -Dzr.sdk.openId=... and -Dzr.sdk.pictureBase=...
    private static String openId = System.getProperty("zr.sdk.openId", "standin-open-id-0001");
    private static int loginFlag = 0;
    private static String pictureBase = System.getProperty("zr.sdk.pictureBase", "");
    private static boolean installed = true;
    private static int shareFlag = 0;
    private static LoginRet record;

    /** The open id and flag the next logins answer with. */
    public static synchronized void configureLogin(String id, int flag) {
        openId = id;
        loginFlag = flag;
    }

    /** The address the profile pictures hang under ("" gives no pictures). */
    public static synchronized void setPictureBase(String base) {
        pictureBase = base;
    }

    public static synchronized void setInstalled(boolean value) {
        installed = value;
    }

    public static synchronized void setShareFlag(int flag) {
        shareFlag = flag;
    }

    /** Forgets the stored login record. */
    public static synchronized void clearRecord() {
        record = null;
    }

    // ---- the SDK's own thread ----------------------------------------------

    // Made on the first report, not when the library first touches the class
    // at load time: a thread pool and its lambda cost the launch several ms.
    private static final class SdkThread {
        static final ExecutorService EXECUTOR = Executors.newSingleThreadExecutor(new ThreadFactory() {
            @Override
            public Thread newThread(Runnable r) {
                Thread t = new Thread(r, "pylk-sdk");
                t.setDaemon(true);
                return t;
            }
        });
    }

    private static void report(Runnable r) {
        SdkThread.EXECUTOR.execute(r);
    }

    /** Waits until every report queued so far has been delivered. */
    public static boolean drainReports() {
        try {
            return SdkThread.EXECUTOR.submit(() -> {}).get(10, TimeUnit.SECONDS) == null;
        } catch (Exception e) {
            return false;
        }
    }

    // ---- journal ------------------------------------------------------------

    private static final List<String> JOURNAL = new ArrayList<>();

    private static synchronized void note(String name, Object... args) {
        StringBuilder b = new StringBuilder(name);
        for (Object a : args) b.append('|').append(a == null ? "<null>" : a.toString());
        JOURNAL.add(b.toString());
    }

    public static synchronized String[] takeJournal() {
        String[] out = JOURNAL.toArray(new String[0]);
        JOURNAL.clear();
        return out;
    }

    // ---- reports a test can trigger ----------------------------------------

    /** A wake-up from a messenger, reported on the SDK thread. */
    public static void simulateWakeup(int flag, int platform, String id) {
        report(() -> {
            WakeupRet w = new WakeupRet();
            w.flag = flag;
            w.platform = platform;
            w.open_id = id;
            w.media_tag_name = "MSG_INVITE";
            w.desc = null;
            w.lang = "zh";
            w.country = "CN";
            w.messageExt = "";
            w.extInfo.add(new KVPair("from", "standin"));
            KXPlatformObserverForSO.OnWakeupNotify(w);
        });
    }

    /** A login result for the given open id, reported on the SDK thread. */
    public static void simulateLogin(int platform, String id, int flag) {
        LoginRet ret = loginResult(platform, id, flag);
        report(() -> KXPlatformObserverForSO.OnLoginNotify(ret));
    }

    private static LoginRet loginResult(int platform, String id, int flag) {
        LoginRet ret = new LoginRet();
        ret.flag = flag;
        ret.desc = flag == 0 ? "ok" : null;
        ret.platform = platform;
        ret.open_id = id;
        ret.user_id = "u-" + id;
        ret.pf = "desktop-" + platform;
        ret.pf_key = "pfkey-" + platform;
        long expiry = System.currentTimeMillis() / 1000 + 7 * 86400;
        if (flag == 0 && platform == 1) {
            ret.token.add(new TokenRet(3, "pemba-access-" + id, expiry));
            ret.token.add(new TokenRet(5, "pemba-refresh-" + id, expiry));
        } else if (flag == 0 && platform == 2) {
            ret.token.add(new TokenRet(1, "lumo-access-" + id, expiry));
            ret.token.add(new TokenRet(2, "lumo-pay-" + id, expiry));
        }
        return ret;
    }

    // ---- login -------------------------------------------------------------

    public static void KXLogin(EPlatform platform) {
        note("KXLogin", platform == null ? null : platform.val());
        int p = platform == null ? 0 : platform.val();
        LoginRet ret;
        synchronized (KXPlatform.class) {
            ret = loginResult(p, openId, loginFlag);
            if (loginFlag == 0) {
                record = new LoginRet();
                record.copyFrom(ret);
            }
        }
        report(() -> KXPlatformObserverForSO.OnLoginNotify(ret));
    }

    public static boolean KXSwitchUser(boolean flag) {
        note("KXSwitchUser", flag);
        return false;
    }

    public static boolean KXLogout() {
        note("KXLogout");
        clearRecord();
        return true;
    }

    public static void KXSetPermission(int permission) {
        note("KXSetPermission", permission);
    }

    public static void KXLoginWithLocalInfo() {
        note("KXLoginWithLocalInfo");
        LoginRet ret = new LoginRet();
        synchronized (KXPlatform.class) {
            if (record == null) return;
            ret.copyFrom(record);
        }
        report(() -> KXPlatformObserverForSO.OnLoginNotify(ret));
    }

    public static int KXGetLoginRecord(LoginRet out) {
        note("KXGetLoginRecord");
        synchronized (KXPlatform.class) {
            if (record == null || out == null) return 0;
            out.copyFrom(record);
            return record.platform;
        }
    }

    // ---- shares and messages -------------------------------------------------

    private static void shareDone(int platform) {
        int flag;
        synchronized (KXPlatform.class) {
            flag = shareFlag;
        }
        report(() -> {
            ShareRet s = new ShareRet();
            s.platform = platform;
            s.flag = flag;
            s.desc = flag == 0 ? "shared" : "share failed";
            s.extInfo = "";
            KXPlatformObserverForSO.OnShareNotify(s);
        });
    }

    private static int length(byte[] data) {
        return data == null ? -1 : data.length;
    }

    public static void KXSendToPemba(String title, String desc, String mediaTagName, byte[] thumb, int thumbLen,
            String messageExt) {
        note("KXSendToPemba", title, desc, mediaTagName, length(thumb), thumbLen, messageExt);
        shareDone(1);
    }

    public static void KXSendToPembaWithPhoto(ePembaScene scene, String mediaTagName, byte[] img, int imgLen) {
        note("KXSendToPembaWithPhoto", scene == null ? null : scene.val(), mediaTagName, length(img), imgLen);
        shareDone(1);
    }

    public static void KXSendToPembaWithPhoto(ePembaScene scene, String mediaTagName, byte[] img, int imgLen,
            String messageExt, String messageAction) {
        note("KXSendToPembaWithPhoto", scene == null ? null : scene.val(), mediaTagName, length(img), imgLen,
                messageExt, messageAction);
        shareDone(1);
    }

    public static void KXSendToPembaWithMusic(ePembaScene scene, String title, String desc, String musicUrl,
            String musicDataUrl, String mediaTagName, byte[] img, int imgLen, String messageExt,
            String messageAction) {
        note("KXSendToPembaWithMusic", scene == null ? null : scene.val(), title, desc, musicUrl, musicDataUrl,
                mediaTagName, length(img), imgLen, messageExt, messageAction);
        shareDone(1);
    }

    public static void KXSendToLumo(eLumoScene scene, String title, String desc, String url, String imgUrl,
            int imgUrlLen) {
        note("KXSendToLumo", scene == null ? null : scene.val(), title, desc, url, imgUrl, imgUrlLen);
        shareDone(2);
    }

    public static void KXSendToLumoWithPhoto(eLumoScene scene, String imgFilePath) {
        note("KXSendToLumoWithPhoto", scene == null ? null : scene.val(), imgFilePath);
        shareDone(2);
    }

    public static void KXSendToLumoWithMusic(eLumoScene scene, String title, String desc, String musicUrl,
            String musicDataUrl, String imgUrl) {
        note("KXSendToLumoWithMusic", scene == null ? null : scene.val(), title, desc, musicUrl, musicDataUrl,
                imgUrl);
        shareDone(2);
    }

    public static boolean KXSendToLumoGameFriend(int act, String friendOpenId, String title, String summary,
            String targetUrl, String imgUrl, String previewText, String gameTag, String extInfo) {
        note("KXSendToLumoGameFriend", act, friendOpenId, title, summary, targetUrl, imgUrl, previewText, gameTag,
                extInfo);
        return true;
    }

    public static boolean KXSendToRVGameFriend(String friendOpenId, String title, String desc, String messageExt,
            String mediaTagName, String mediaId, String extInfo) {
        note("KXSendToRVGameFriend", friendOpenId, title, desc, messageExt, mediaTagName, mediaId, extInfo);
        return true;
    }

    public static boolean KXSendMessageToPembaGameCenter(String friendOpenId, String title, String content,
            MsgBase type, BtnBase button, String extInfo) {
        note("KXSendMessageToPembaGameCenter", friendOpenId, title, content,
                type == null ? null : type.describe(), button == null ? null : button.describe(), extInfo);
        return true;
    }

    // ---- profiles ------------------------------------------------------------

    private static PersonInfo person(String nick, String id, boolean friend) {
        PersonInfo p = new PersonInfo();
        p.nickName = nick;
        p.openId = id;
        p.gender = "1";
        String base;
        synchronized (KXPlatform.class) {
            base = pictureBase;
        }
        String pic = base.isEmpty() ? "" : base + (friend ? "icon.gif" : "icon.jpg");
        p.pictureSmall = pic;
        p.pictureMiddle = pic;
        p.pictureLarge = pic;
        p.province = "";
        p.city = null;
        p.isFriend = friend;
        p.distance = friend ? 1.5f : 0f;
        p.lang = "zh";
        p.country = "CN";
        return p;
    }

    private static boolean relation(boolean friends) {
        report(() -> {
            RelationRet r = new RelationRet();
            r.flag = 0;
            r.desc = "ok";
            if (friends) {
                r.persons.add(person("晨星", "friend-open-id-1", true));
                r.persons.add(person("Dusk \uD83C\uDF19", "friend-open-id-2", true));
                r.persons.add(person("三号", "friend-open-id-3", true));
            } else {
                // The player's own profile comes without its open id.
                r.persons.add(person("我自己", "", false));
            }
            KXPlatformObserverForSO.OnRelationNotify(r);
        });
        return true;
    }

    public static boolean KXQueryLumoMyInfo() {
        note("KXQueryLumoMyInfo");
        return relation(false);
    }

    public static boolean KXQueryLumoGameFriendsInfo() {
        note("KXQueryLumoGameFriendsInfo");
        return relation(true);
    }

    public static boolean KXQueryRVMyInfo() {
        note("KXQueryRVMyInfo");
        return relation(false);
    }

    public static boolean KXQueryRVGameFriendsInfo() {
        note("KXQueryRVGameFriendsInfo");
        return relation(true);
    }

    public static void KXGetNearbyPersonInfo() {
        note("KXGetNearbyPersonInfo");
        report(() -> {
            RelationRet r = new RelationRet();
            r.flag = 0;
            r.desc = "ok";
            r.persons.add(person("附近", "nearby-open-id", false));
            KXPlatformObserverForSO.OnLocationNotify(r);
        });
    }

    public static boolean KXCleanLocation() {
        note("KXCleanLocation");
        return true;
    }

    // ---- groups, support checks, versions ------------------------------------

    public static void KXJoinLumoGroup(String key) {
        note("KXJoinLumoGroup", key);
    }

    public static void KXBindLumoGroup(String unionId, String zoneId, String unionName, String roleId) {
        note("KXBindLumoGroup", unionId, zoneId, unionName, roleId);
    }

    public static void KXAddGameFriendToLumo(String fopenid, String desc, String message) {
        note("KXAddGameFriendToLumo", fopenid, desc, message);
    }

    public static boolean KXCheckApiSupport(ApiName name) {
        note("KXCheckApiSupport", name == null ? null : name.val());
        return name != null;
    }

    public static synchronized boolean KXIsPlatformInstalled(EPlatform platform) {
        note("KXIsPlatformInstalled", platform == null ? null : platform.val());
        return installed && platform != null && platform != EPlatform.ePlatform_None;
    }

    public static synchronized boolean KXIsPlatformSupportApi(EPlatform platform) {
        note("KXIsPlatformSupportApi", platform == null ? null : platform.val());
        return installed && platform != null;
    }

    public static String KXGetPlatformAPPVersion(EPlatform platform) {
        note("KXGetPlatformAPPVersion", platform == null ? null : platform.val());
        return "5.0.0";
    }

    public static void KXRefreshRVToken() {
        note("KXRefreshRVToken");
    }

    public static String KXGetPf(String gameCustomInfo) {
        note("KXGetPf", gameCustomInfo);
        return gameCustomInfo == null ? "desktop-pf" : "desktop-pf-" + gameCustomInfo;
    }

    public static String KXGetPfKey() {
        note("KXGetPfKey");
        return "desktop-pf-key";
    }

    public static String KXGetVersion() {
        note("KXGetVersion");
        return "2.0.0-standin";
    }

    public static String KXGetChannelId() {
        note("KXGetChannelId");
        return "1000";
    }

    public static String KXGetRegisterChannelId() {
        note("KXGetRegisterChannelId");
        return "1000";
    }

    // ---- feedback, reports, notices ------------------------------------------

    public static boolean KXFeedback(String game, String txt) {
        note("KXFeedback", game, txt);
        report(() -> KXPlatformObserverForSO.OnFeedbackNotify(0, null));
        return true;
    }

    public static void KXFeedback(String body) {
        note("KXFeedback", body);
    }

    public static void KXEnableCrashReport(boolean crashReports, boolean analytics) {
        note("KXEnableCrashReport", crashReports, analytics);
    }

    public static void KXTestSpeed(ArrayList<String> addresses) {
        note("KXTestSpeed", addresses == null ? null : String.join(",", addresses));
    }

    public static void KXReportEvent(String name, String body, boolean realTime) {
        note("KXReportEvent", name, body, realTime);
    }

    public static void KXReportEvent(String name, HashMap<String, String> params, boolean realTime) {
        Map<String, String> sorted = params == null ? null : new TreeMap<>(params);
        note("KXReportEvent", name, sorted, realTime);
    }

    public static void KXLogPlatformSDKVersion() {
        note("KXLogPlatformSDKVersion");
    }

    public static void KXShowNotice(eMSG_NOTICETYPE type, String scene) {
        note("KXShowNotice", type == null ? null : type.val(), scene);
    }

    public static void KXHideScrollNotice() {
        note("KXHideScrollNotice");
    }

    /** One alert notice with two pictures for the scene "94", none elsewhere. */
    public static Vector<NoticeInfo> KXGetNoticeData(eMSG_NOTICETYPE type, String scene) {
        note("KXGetNoticeData", type == null ? null : type.val(), scene);
        Vector<NoticeInfo> out = new Vector<>();
        if (!"94".equals(scene)) return out;
        NoticeInfo n = new NoticeInfo();
        n.mNoticeId = "n-1";
        n.mOpenId = null;
        n.mNoticeUrl = "";
        n.mNoticeType = eMSG_NOTICETYPE.eMSG_NOTICETYPE_ALERT;
        n.mNoticeScene = scene;
        n.mNoticeStartTime = "1700000000";
        n.mNoticeEndTime = "1900000000";
        n.mNoticeContentType = eMSG_CONTENTTYPE.eMSG_CONTENTTYPE_IMAGE;
        n.mNoticeContentWebUrl = "";
        n.mNoticeTitle = "开服公告";
        n.mNoticeContent = "欢迎";
        String base;
        synchronized (KXPlatform.class) {
            base = pictureBase;
        }
        int dir = 1;
        for (String name : new String[] {"icon.jpg", "icon.gif"}) {
            NoticePic p = new NoticePic();
            p.mScreenDir = ePYLK_SCREENDIR.getEnum(dir++);
            p.mPicUrl = base + name;
            p.mPicHash = "hash-" + name;
            n.mNoticePics.add(p);
        }
        out.add(n);
        return out;
    }

    public static void KXOpenUrl(String url) {
        note("KXOpenUrl", url);
    }

    /** Throws for the text "throw", so callers' exception handling can be seen. */
    public static boolean KXOpenUlvoCenter(String text) {
        note("KXOpenUlvoCenter", text);
        if ("throw".equals(text)) throw new IllegalStateException("stand-in failure");
        return true;
    }

    // ---- self-update through the publisher's store ---------------------------

    public static void KXCheckNeedUpdate() {
        note("KXCheckNeedUpdate");
        report(() -> KXSaveUpdateObserverNative.OnCheckNeedUpdateInfo(5_000_000L, "新版本", 1_200_000L, 1,
                "https://127.0.0.1/app.apk", 2));
    }

    public static void KXStartCommonUpdate() {
        note("KXStartCommonUpdate");
        report(() -> {
            KXSaveUpdateObserverNative.OnDownloadAppProgressChanged(2_500_000L, 5_000_000L);
            KXSaveUpdateObserverNative.OnDownloadAppStateChanged(0, 0, null);
        });
    }

    public static void KXStartSaveUpdate() {
        note("KXStartSaveUpdate");
        report(() -> {
            KXSaveUpdateObserverNative.OnDownloadZEBProgressChanged("https://127.0.0.1/store.apk", 300L, 900L);
            KXSaveUpdateObserverNative.OnDownloadZEBStateChanged("https://127.0.0.1/store.apk", 1, 7, "磁盘已满");
        });
    }

    public static int KXCheckZEBInstalled() {
        note("KXCheckZEBInstalled");
        return 0;
    }
}
