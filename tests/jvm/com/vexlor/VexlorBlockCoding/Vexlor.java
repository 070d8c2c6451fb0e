package com.vexlor.VexlorBlockCoding;

import com.vexlor.util.VexlorActivity;
import java.util.HashMap;

public class Vexlor {
    public static String getUUID() { return "install1"; }

    public static String getDeviceModel() { return "Tablet \u00e9\ud83d\ude00"; }

    public static String getDeviceRegion() { return null; }

    public static boolean isConnected() { return true; }

    public static boolean isPhone() { throw new IllegalStateException("thrown on purpose: the library must clear it"); }

    public static double getFontAscender(String font, int size) { return -size - font.length(); }

    public static String[] getAssetManagerSubDirs(String folder) { return new String[] {folder + "/a", null, folder + "/b"}; }

    public static byte[] encrypt(String text, byte[] key) { return mask(text.getBytes(), key); }

    public static String decrypt(byte[] bytes, byte[] key) { return new String(mask(bytes, key)); }

    public static void loginWebView(String url, HashMap<String, String> headers) throws InterruptedException {
        Thread other = new Thread(() -> VexlorActivity.nativeOnWebViewFinishedCallback(2, url + headers));
        other.start();
        other.join();
    }

    private static byte[] mask(byte[] bytes, byte[] key) {
        for (int i = 0; i < bytes.length; i++) bytes[i] ^= key[i % key.length];
        return bytes;
    }
}
