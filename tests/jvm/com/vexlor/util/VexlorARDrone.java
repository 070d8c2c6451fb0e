package com.vexlor.util;

/** A drone that is connected as "A" and sees "B", "A" and "C" nearby. */
public class VexlorARDrone {
    public static String log = "";

    public static native void nativeConnectedCallback(String id);

    public static boolean isConnected() {
        return true;
    }

    public static String getConnectedDeviceId() {
        return "A";
    }

    public static String[] getDeviceIds() {
        return new String[] {"B", "A", "C", "B"};
    }

    public static int getDisconnectedState() {
        return 7;
    }

    public static float getMaxAltitude() {
        return 4.5f;
    }

    public static void forward(int speed) {
        log += "forward " + speed + ";";
    }

    public static void setMaxTilt(float degrees) {
        log += "tilt " + degrees + ";";
    }

    public static void setProductName(String name) {
        log += "name " + name + ";";
    }

    public static void resetMaxLimits() {
        log += "reset;";
    }
}
