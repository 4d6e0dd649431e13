package com.pemtik.pemtikSDK.sns;

// The share handler of the host app's Java layer (JVM tests).
public final class pemtikSnsHandler {
    public static volatile String lastShare = "";

    private pemtikSnsHandler() {}

    public static void openShareLink(String title, String text, String imagePath) {
        lastShare = title + "|" + text + "|" + imagePath;
    }
}
