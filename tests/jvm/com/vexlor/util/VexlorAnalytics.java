package com.vexlor.util;

import java.util.HashMap;

public class VexlorAnalytics {
    public static String log = "";

    public static void logEventWithArgs(String name, HashMap<String, String> args) {
        log += name + args;
        throw new IllegalStateException("thrown on purpose: the library must clear it");
    }
}
