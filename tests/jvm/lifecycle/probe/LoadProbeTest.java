import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.ArrayList;
import java.util.List;
import java.util.Objects;

/**
 * The host class found when the VM loads the library, by its modified-UTF-8 name: the load
 * probe's class is loaded (and initialised, which loads the library) by a class loader of its
 * own; before any native method is called on it, a host call from a thread the library started
 * at load must reach it, on a thread the bridge attached ("pexiro-native") with the class's own
 * loader as its context class loader. Only then are its natives called.
 *
 * <p>Arguments: the probe's classes folder and the probe class's name.
 */
public final class LoadProbeTest {
    private static final List<String> failures = new ArrayList<>();
    private static int checks = 0;

    private LoadProbeTest() {}

    private static void check(boolean ok, String what) {
        ++checks;
        if (!ok) {
            failures.add(what);
        }
    }

    @SuppressWarnings("unchecked")
    public static void main(String[] args) throws Exception {
        final URL classes = new File(args[0]).toURI().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes})) {
            final Class<?> probe = Class.forName(args[1], true, loader);
            check(probe.getClassLoader() == loader, "the probe has a class loader of its own");
            // No native method of the probe is called until the call from load time is in.
            final List<String> calls = (List<String>) probe.getField("calls").get(null);
            final long end = System.currentTimeMillis() + 60_000;
            while (calls.isEmpty() && System.currentTimeMillis() < end) {
                Thread.sleep(1);
            }
            check(calls.equals(List.of("from a native thread at load: \u00e7 \ud835\udc9c on pexiro-native, "
                    + "context loader: own")), "the host call from load time: " + calls);
            final Object found = probe.getMethod("probeFoundAtLoad").invoke(null);
            check(Objects.equals(found, 1), "JNI_OnLoad found the class by its name: " + found);
            final Object called = probe.getMethod("probeLoadThreadCalled").invoke(null);
            check(Objects.equals(called, 1), "the native thread's call went through: " + called);
            // The native thread detaches as it ends.
            boolean attached = true;
            while (attached && System.currentTimeMillis() < end) {
                attached = Thread.getAllStackTraces().keySet().stream()
                        .anyMatch(t -> t.getName().equals("pexiro-native"));
                Thread.sleep(1);
            }
            check(!attached, "the native thread is still attached");
        }
        for (String failure : failures) {
            System.out.println("FAILED: " + failure);
        }
        System.out.println("LoadProbeTest: " + checks + " checks, " + failures.size() + " failures");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
