import java.io.File;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicReference;
import org.pexiro_test.leaks.LeakCheck;

/**
 * The module's outward calls leak no JNI local reference: a "game" thread polls the reward status
 * through the bridge probe (each poll one host call into Java, made by bridge/jni/JniHost.cpp),
 * round after round, while this thread counts the game thread's references with
 * {@link LeakCheck}; once with a host method that answers, once with one that throws (the call
 * then makes references for the throwable). A leak of one reference a call shows as thousands; a
 * call's own frames hold at most {@link #SLACK}.
 *
 * <p>Arguments: the probe's classes folder and the probe class's name (as for ProbeTest).
 */
public final class ModuleLeakTest {
    private static final int SLACK = 8;
    private static final int MIN_SAMPLES = 20;
    private static final long TIMEOUT_MS = 120_000;
    private static int failures = 0;

    private ModuleLeakTest() {}

    private static void fail(String what) {
        System.out.println("FAILED: " + what);
        ++failures;
    }

    /** Rounds of {@code polls} polls on a game thread, counted while they run. */
    private static void polling(String what, Method poll, int polls, int expected)
            throws InterruptedException {
        final AtomicBoolean stop = new AtomicBoolean();
        final AtomicInteger rounds = new AtomicInteger();
        final AtomicReference<Object> answer = new AtomicReference<>();
        final Thread game = new Thread(() -> {
            try {
                while (!stop.get()) {
                    answer.set(poll.invoke(null, polls));
                    rounds.incrementAndGet();
                }
            } catch (IllegalAccessException | InvocationTargetException e) {
                answer.set(e);
            }
        }, "game");
        final int before = LeakCheck.localRefs(game);
        game.start();
        final long end = System.nanoTime() + TIMEOUT_MS * 1_000_000L;
        int samples = 0;
        int most = before;
        while (game.isAlive() && (samples < MIN_SAMPLES || rounds.get() < 1)
                && System.nanoTime() - end < 0) {
            most = Math.max(most, LeakCheck.localRefs(game));
            ++samples;
            Thread.sleep(1);  // each count stops the VM: leave the game time to run
        }
        stop.set(true);
        game.join(TIMEOUT_MS);
        final int after = LeakCheck.localRefs(game);
        System.out.println("ModuleLeakTest, " + what + ": " + rounds.get() + " rounds of " + polls
                + " polls, " + samples + " counts of the game thread, at most " + most
                + " local references (" + before + " before, " + after + " after)");
        if (!Integer.valueOf(expected).equals(answer.get())) {
            fail(what + ": the polls answered " + answer.get() + ", not " + expected);
        }
        if (samples < MIN_SAMPLES || rounds.get() < 1) {
            fail(what + ": too few counts or rounds to tell");
        }
        try {
            LeakCheck.requireNoGrowth(what, before, most, SLACK);
        } catch (IllegalStateException e) {
            fail(e.getMessage());
        }
    }

    /** The live thread of that name, or null. */
    private static Thread threadNamed(String name) {
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name) && thread.isAlive()) {
                return thread;
            }
        }
        return null;
    }

    /**
     * 100,000 polls on a thread the module attaches itself (as a phone host's game thread that
     * the VM did not start), counted once its polls are done, while it waits attached and in its
     * own native code: every reference its calls kept would still be there.
     */
    private static void attachedPolling(Class<?> probe)
            throws ReflectiveOperationException, InterruptedException {
        final Object answer = probe.getDeclaredMethod("probePollOnHeldNativeThread", int.class)
                .invoke(null, 100_000);
        try {
            final Thread attached = threadNamed("pexiro-native");
            if (attached == null) {
                fail("attached polling: no attached thread to count");
                return;
            }
            final int held = LeakCheck.localRefsOutsideJava(attached, 5_000);
            System.out.println("ModuleLeakTest, attached polling: 100000 polls, " + held
                    + " local references held after them");
            if (!Integer.valueOf(1).equals(answer)) {
                fail("attached polling: the polls answered " + answer + ", not 1");
            }
            try {
                LeakCheck.requireNoGrowth("attached polling", 0, held, SLACK);
            } catch (IllegalStateException e) {
                fail(e.getMessage());
            }
        } finally {
            probe.getDeclaredMethod("probeReleaseNativeThread").invoke(null);
        }
    }

    public static void main(String[] args) throws Exception {
        final URL classes = new File(args[0]).toURI().toURL();
        try (URLClassLoader loader = new URLClassLoader(new URL[] {classes})) {
            final Class<?> probe = Class.forName(args[1], true, loader);
            // The first host-activity native supplies the host class (README), as onCreate does.
            probe.getDeclaredMethod("SetPackageName", String.class).invoke(null, "org.pexiro.leaks");
            final Method poll = probe.getDeclaredMethod("probePollRewardStatus", int.class);
            polling("reward polling", poll, 100_000, 1);
            attachedPolling(probe);
            probe.getField("rewardStatusThrows").set(null, true);
            polling("reward polling through a throwing host method", poll, 20_000, -1);
            probe.getField("rewardStatusThrows").set(null, false);
        }
        System.out.println("ModuleLeakTest: " + failures + " failures");
        System.exit(failures == 0 ? 0 : 1);
    }
}
