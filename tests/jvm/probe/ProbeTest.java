import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/**
 * The bridge's JNI side in a real VM, through the probe library. The probe class is loaded by a
 * class loader of its own (as an app's classes are on a phone), so the system class loader that
 * a natively attached thread sees does not know it.
 *
 * <p>Arguments: the probe's classes folder and the probe class's name. System properties
 * "expect.&lt;method&gt;" give what each identifier method must answer.
 */
public final class ProbeTest {
    private static final List<String> failures = new ArrayList<>();
    private static int checks = 0;
    private static Class<?> probe;

    private ProbeTest() {}

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) {
            failures.add(what);
        }
    }

    private static Object call(String name, Object... args) throws ReflectiveOperationException {
        for (Method method : probe.getDeclaredMethods()) {
            if (method.getName().equals(name) && method.getParameterCount() == args.length) {
                method.setAccessible(true);
                try {
                    return method.invoke(null, args);
                } catch (InvocationTargetException e) {
                    failures.add(name + " threw " + e.getCause());
                    return null;
                }
            }
        }
        throw new NoSuchMethodException(name);
    }

    @SuppressWarnings("unchecked")
    private static List<String> calls() throws ReflectiveOperationException {
        return (List<String>) probe.getField("calls").get(null);
    }

    private static String repeat(String text, int times) {
        return text.repeat(times);
    }

    private static void identifiers() throws ReflectiveOperationException {
        for (String method : new String[] {"GetChartBoostAppID", "GetChartBoostSign", "GetUnityAdsID",
                 "GetAdmobAppID", "GetAdmobID", "GetAdmobFS", "GetAdmobReward"}) {
            final Object answer = call(method);
            check(Objects.equals(answer, System.getProperty("expect." + method)),
                    method + " answered " + answer);
        }
        check(Objects.equals(call("GetRewardVideoEnabled"), 1), "GetRewardVideoEnabled is 1");
        check(Objects.equals(call("GetInterstitialEnabled"), 1), "GetInterstitialEnabled is 1");
    }

    private static void onCreateCallsTheHostInOrder() throws ReflectiveOperationException {
        call("onCreate", "com.example.app");
        check(calls().equals(List.of("onGameCenterInit", "onAdmobInit 8 0 false", "onADS_Init")),
                "onCreate's host calls: " + calls());
        check("com.example.app".equals(call("probePackageName")), "onCreate keeps the package name");
        calls().clear();
    }

    /** 300 bytes of 2-, 3- and 4-byte characters are cut to 255 bytes, never inside one. */
    private static void packageNames() throws ReflectiveOperationException {
        final String[][] cases = {
            {repeat("\u00e9", 150), repeat("\u00e9", 127)},
            {repeat("\u6f22", 100), repeat("\u6f22", 85)},
            {repeat("\ud83d\ude00", 75), repeat("\ud83d\ude00", 63)},
            {"a\u0000b\ud83d\ude00", "a\u0000b\ud83d\ude00"},
        };
        for (String[] c : cases) {
            call("SetPackageName", c[0]);
            final Object kept = call("probePackageName");
            check(c[1].equals(kept), "SetPackageName(" + c[0].length() + " chars) kept "
                    + (kept == null ? "null" : ((String) kept).length() + " chars"));
        }
        call("SetPackageName", (Object) null);
        check("".equals(call("probePackageName")), "SetPackageName(null) keeps an empty name");
    }

    private static void lookUps() throws ReflectiveOperationException {
        final Object[][] cases = {
            {"onCB_RewardStatus", "()I", 1},
            {"onCB_HasReward", "()I", -999},     // missing
            {"onCB_HasCache", "()I", -999},      // the host's answers a long
            {"onCB_RewardStatus", "()J", -999},  // wrong descriptor asked
            {"onCB_RewardStatus", "()I", 1},     // still found after the failures
        };
        for (Object[] c : cases) {
            final Object answer = call("probeCallHostInt", c[0], c[1]);
            check(Objects.equals(answer, c[2]), c[0] + " " + c[1] + " answered " + answer);
        }
    }

    private static void nativeThread() throws ReflectiveOperationException {
        check(Objects.equals(call("probeCallsFromNativeThread"), 1),
                "the reward status from a native thread");
        check(calls().contains("onReportAchievement 40 \u00e7-id 1 on pexiro-native"),
                "the report from a native thread: " + calls());
        // The bridge attached that thread: its context class loader is the probe's own.
        check("own".equals(probe.getField("reportContextLoader").get(null)),
                "the native thread's context class loader: " + probe.getField("reportContextLoader").get(null));
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            check(!thread.getName().equals("pexiro-native"), "the native thread is detached");
        }
    }

    private static void throwingHostAndLongPolling() throws ReflectiveOperationException {
        probe.getField("rewardStatusThrows").set(null, true);
        check(Objects.equals(call("probePollRewardStatus", 1000), -1),
                "a throwing host method answers the fallback");
        probe.getField("rewardStatusThrows").set(null, false);
        check(Objects.equals(call("probePollRewardStatus", 100000), 1), "100,000 polls");
    }

    public static void main(String[] args) throws Exception {
        final URL classes = new File(args[0]).toURI().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes})) {
            probe = Class.forName(args[1], true, loader);
            check(probe.getClassLoader() == loader, "the probe has a class loader of its own");
            identifiers();
            onCreateCallsTheHostInOrder();
            packageNames();
            lookUps();
            nativeThread();
            throwingHostAndLongPolling();
        }
        for (String failure : failures) {
            System.out.println("FAILED: " + failure);
        }
        System.out.println("ProbeTest: " + checks + " checks, " + failures.size() + " failures");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
