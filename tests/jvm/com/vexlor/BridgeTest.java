package com.vexlor;

import com.vexlor.util.VexlorARDrone;
import com.vexlor.util.VexlorActivity;
import com.vexlor.util.VexlorAnalytics;
import java.io.File;

/** Takes the paths of the library and of the probe. */
public class BridgeTest {
    private static native String callJava(String writablePath);
    private static native String callDrone();

    public static void main(String[] libraries) {
        for (String library : libraries) System.load(library);

        expect(callJava(new File("").getAbsolutePath()), "");

        String query = VexlorActivity.nativeGetURLParameters();
        expect(query.substring(0, query.indexOf('&')), "id=install1");

        VexlorActivity.nativeLogWebViewEventWithArgs("tap", new String[] {"key", "first", "key", "second", "odd"});
        VexlorActivity.nativeLogWebViewEventWithArgs(null, null);
        expect(VexlorAnalytics.log, "tap{key=first}");

        expect(callDrone(), "");
        expect(VexlorARDrone.log, "forward 50;tilt 12.5;name Mambo;reset;");
        Thread connecting = new Thread(() -> {
            VexlorARDrone.nativeConnectedCallback("A");
            VexlorARDrone.nativeConnectedCallback(null);
        });
        connecting.start();
        try {
            connecting.join();
        } catch (InterruptedException e) {
            throw new AssertionError(e);
        }
    }

    private static void expect(String actual, String expected) {
        if (!actual.equals(expected)) throw new AssertionError("expected <" + expected + "> but got <" + actual + ">");
    }
}
