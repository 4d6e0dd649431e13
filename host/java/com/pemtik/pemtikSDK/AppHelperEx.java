package com.pemtik.pemtikSDK;

// The helper class of the host app's Java layer, as the native library's JVM tests load it.
// Some methods are left out on purpose (getAppVersion, getDeviceModel, setPortraitOnDevice): the
// library must fall back to its documented defaults for them.
public final class AppHelperEx {
    public static volatile String lastIntent = "";
    public static volatile int lastVibration = 0;
    public static volatile String lastNotification = "";
    public static volatile int gdprCalls = 0;
    public static volatile boolean keepScreenOn = false;
    public static volatile String osVersion = "13";

    private AppHelperEx() {}

    public static String getDeviceLanguageCode() { return ""; }
    public static String getDeviceCountryCode() { return "KR"; }
    public static String getAppDisplayName() { return "Zandoriks"; }
    public static String getAppBundleID() { return "com.kestrovanlind.zandoriks"; }
    public static String getDeviceOSVersion() { return osVersion; }
    public static String getHttpUserAgent() { return "ZandoriksTest/1"; }
    public static float getDeviceTimeZone() { return 9.0f; }
    public static boolean getPortraitOnDevice() { return true; }
    public static boolean isNetworkAvailable() { return true; }
    public static boolean isNetworkReachability3G() { return false; }
    public static String getMacAddress() { throw new IllegalStateException("no permission"); }
    public static boolean isAppInstalled(String packageId) {
        return "com.kestrovanlind.installed".equals(packageId);
    }
    public static void openIntent(String url) { lastIntent = url; }
    public static void playVibration(int milliseconds) { lastVibration = milliseconds; }
    public static void setLocalNotification(int id, String title, String message, int a, int b) {
        lastNotification = id + "|" + title + "|" + message + "|" + a + "|" + b;
    }
    public static void initGDPR() { gdprCalls++; }
    public static void setKeepScreenOn(boolean on) { keepScreenOn = on; }
    public static void clearAllLocalNotification() { lastNotification = ""; }

    // Text as Java holds it: its UTF-16 units in hexadecimal, and a text with a character beyond
    // the BMP, a NUL and non-ASCII letters.
    public static String utf16Units(String text) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            if (i > 0) out.append(' ');
            out.append(Integer.toHexString(text.charAt(i)));
        }
        return out.toString();
    }
    public static String mixedText() { return "x\uD83D\uDE00y\u0000\u00e9\uD55C"; }
    public static void reportMixedExpansionPath() { nativeApkExpansionFilePath(mixedText()); }

    public static int liveThreads() { return Thread.getAllStackTraces().size(); }

    public static native void nativeSetInternalPath(String path);
    public static native void nativeSetExternalPath(String path);
    public static native void nativePerformDeviceOrientation(int orientation);
    public static native void nativeChangedNetworkState();
    public static native void nativeApkExpansionFilePath(String path);
    // The app's activity and bundles are Android classes; the tests pass plain objects.
    public static native void nativeGpgsOnActivityCreated(Object activity, Object savedState);
    public static native void nativeGpgsOnActivityStarted(Object activity);
    public static native void nativeGpgsOnActivityResumed(Object activity);
    public static native void nativeGpgsOnActivityPaused(Object activity);
    public static native void nativeGpgsOnActivityStopped(Object activity);
    public static native void nativeGpgsOnActivitySaveInstanceState(Object activity, Object out);
    public static native void nativeGpgsOnActivityDestroyed(Object activity);
    public static native void nativeGpgsOnActivityResult(
            Object activity, int requestCode, int resultCode, Object data);

    private static final Object activity = new Object();

    // One step of an activity's life, as the app's activity forwards it.
    public static void activityStep(String step) {
        switch (step) {
            case "created": nativeGpgsOnActivityCreated(activity, null); break;
            case "recreated": nativeGpgsOnActivityCreated(activity, new Object()); break;
            case "started": nativeGpgsOnActivityStarted(activity); break;
            case "resumed": nativeGpgsOnActivityResumed(activity); break;
            case "paused": nativeGpgsOnActivityPaused(activity); break;
            case "saved": nativeGpgsOnActivitySaveInstanceState(activity, new Object()); break;
            case "stopped": nativeGpgsOnActivityStopped(activity); break;
            case "result": nativeGpgsOnActivityResult(activity, 9001, -1, new Object()); break;
            case "destroyed": nativeGpgsOnActivityDestroyed(activity); break;
            default: throw new IllegalArgumentException(step);
        }
    }

    // Calls the native entries from several Java threads at once, as the app's receivers do.
    public static void callNativesFromThreads(final String path, int threads)
            throws InterruptedException {
        Thread[] all = new Thread[threads];
        for (int i = 0; i < threads; i++) {
            final int n = i;
            all[i] = new Thread(() -> {
                nativeSetInternalPath(path + n);
                nativeChangedNetworkState();
                nativePerformDeviceOrientation(1);
                nativeApkExpansionFilePath(path + "main.obb");
            });
            all[i].start();
        }
        for (Thread t : all) t.join();
    }
}
