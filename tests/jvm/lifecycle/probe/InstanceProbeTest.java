import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/**
 * Instance native methods, with the host class not found when the library loaded: the probe's
 * first native call finds no host class (a host call has no answer); an instance onCreate then
 * hands the bridge the object, whose class becomes the host class: onCreate's host calls arrive
 * in order, and every later host call works, from a native thread too (with the class's own
 * loader as the thread's context class loader).
 *
 * <p>Arguments: the probe's classes folder and the probe class's name. System properties
 * "expect.&lt;method&gt;" give what each identifier method must answer.
 */
public final class InstanceProbeTest {
    private static final List<String> failures = new ArrayList<>();
    private static int checks = 0;
    private static Object probe;

    private InstanceProbeTest() {}

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) {
            failures.add(what);
        }
    }

    private static Object call(String name, Object... args) throws ReflectiveOperationException {
        for (Method method : probe.getClass().getDeclaredMethods()) {
            if (method.getName().equals(name) && method.getParameterCount() == args.length) {
                try {
                    return method.invoke(probe, args);
                } catch (InvocationTargetException e) {
                    failures.add(name + " threw " + e.getCause());
                    return null;
                }
            }
        }
        throw new NoSuchMethodException(name);
    }

    @SuppressWarnings("unchecked")
    public static void main(String[] args) throws Exception {
        final URL classes = new File(args[0]).toURI().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes})) {
            final Class<?> cls = Class.forName(args[1], true, loader);
            probe = cls.getConstructor().newInstance();
            final List<String> calls = (List<String>) cls.getField("calls").get(null);

            // Not found at load: the first (instance) native call finds no host class.
            check(Objects.equals(call("probeCallHostInt", "onCB_RewardStatus", "()I"), -999),
                    "a host call before any native handed over the object has no answer");
            // The object's class becomes the host class.
            call("onCreate", "com.example.instance");
            check(calls.equals(List.of("onGameCenterInit", "onAdmobInit 8 0 false", "onADS_Init")),
                    "onCreate's host calls: " + calls);
            check("com.example.instance".equals(call("probePackageName")), "onCreate keeps the package name");
            check(Objects.equals(call("probeCallHostInt", "onCB_RewardStatus", "()I"), 1),
                    "a host call after onCreate");
            check(Objects.equals(call("probePollRewardStatus", 1000), 1), "1,000 reward polls");
            call("SetPackageName", "\ud83d\ude00".repeat(75));
            check("\ud83d\ude00".repeat(63).equals(call("probePackageName")), "SetPackageName cuts to 255 bytes");
            call("SetPackageName", (Object) null);
            check("".equals(call("probePackageName")), "SetPackageName(null)");
            for (String method : new String[] {"GetChartBoostAppID", "GetChartBoostSign", "GetUnityAdsID",
                     "GetAdmobAppID", "GetAdmobID", "GetAdmobFS", "GetAdmobReward"}) {
                final Object answer = call(method);
                check(Objects.equals(answer, System.getProperty("expect." + method)), method + " answered " + answer);
            }
            check(Objects.equals(call("GetRewardVideoEnabled"), 1), "GetRewardVideoEnabled");
            check(Objects.equals(call("GetInterstitialEnabled"), 1), "GetInterstitialEnabled");
            // A thread the bridge attaches gets the host class's loader.
            calls.clear();
            check(Objects.equals(call("probeCallsFromNativeThread"), 1), "the reward status from a native thread");
            check(calls.equals(List.of("onReportAchievement 40 \u00e7-id 1 on pexiro-native, context loader: own")),
                    "the report from a native thread: " + calls);
        }
        for (String failure : failures) {
            System.out.println("FAILED: " + failure);
        }
        System.out.println("InstanceProbeTest: " + checks + " checks, " + failures.size() + " failures");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
