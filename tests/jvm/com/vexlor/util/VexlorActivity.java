package com.vexlor.util;

public class VexlorActivity {
    public static native String nativeGetURLParameters();

    public static native void nativeOnWebViewFinishedCallback(int code, String data);

    public static native void nativeLogWebViewEventWithArgs(String name, String[] keysAndValues);
}
