package com.pemtik.pemtikSDK;

// The helper class of the host app's Java layer, as the native library's JVM tests load it.
// Some methods are left out on purpose (getAppVersion, getDeviceModel): the library must fall
// back to its documented defaults for them.
public final class AppHelperEx {
    public static volatile String lastIntent = "";
    public static volatile int lastVibration = 0;
    public static volatile String lastNotification = "";
    public static volatile int gdprCalls = 0;

    private AppHelperEx() {}

    public static String getDeviceLanguageCode() { return ""; }
    public static String getDeviceCountryCode() { return "KR"; }
    public static String getAppDisplayName() { return "Zandoriks"; }
    public static String getAppBundleID() { return "com.kestrovanlind.zandoriks"; }
    public static String getDeviceOSVersion() { return "13"; }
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

    public static native void nativeSetInternalPath(String path);
    public static native void nativeSetExternalPath(String path);
    public static native void nativePerformDeviceOrientation(int orientation);
    public static native void nativeChangedNetworkState();
    public static native void nativeApkExpansionFilePath(String path);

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
