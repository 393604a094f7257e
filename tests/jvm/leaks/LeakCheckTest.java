import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.atomic.AtomicBoolean;
import java.util.concurrent.atomic.AtomicInteger;
import org.pexiro_test.leaks.LeakCheck;

/**
 * The proof that {@link LeakCheck} sees leaks of JNI local references: leaks planted by
 * tests/jvm/leaks/LeakPlants.cpp must be counted to within {@link #TOLERANCE} of what was planted,
 * and the same work done properly (DeleteLocalRef, PushLocalFrame/PopLocalFrame) must count as no
 * growth, so a detector that reports nothing fails here. Runs under -Xcheck:jni; the leaks of the
 * default run are the ones it does not report (references under a capacity asked for, and frames
 * pushed and never popped), so any of its warnings fails the run.
 *
 * <p>Argument: "all" (the default), or "plain": a plain leak of 5,000 references on an attached
 * thread, which -Xcheck:jni does report; its test expects the warning. System property
 * "pexiro.leakPlants": the planting library's path; "expect.loadedAs": how the detector must have
 * got its JVMTI environment (the start of {@link LeakCheck#loadedAs()}).
 */
public final class LeakCheckTest {
    static {
        System.load(System.getProperty("pexiro.leakPlants"));
    }

    // The ways LeakPlants.cpp makes a reference (its enum Mode).
    private static final int PLAIN = 0;
    private static final int DELETED = 1;
    private static final int FRAMED = 2;
    private static final int ENSURED = 3;
    private static final int UNPOPPED = 4;
    private static final String[] MODE_NAMES = {"plain", "deleted", "framed", "ensured", "unpopped"};

    /** How far a count may be from what was planted. */
    private static final int TOLERANCE = 2;
    private static final long TIMEOUT_MS = 30_000;
    private static final int PLANTED = 5_000;

    private static final List<String> failures = new ArrayList<>();
    private static int checks = 0;
    private static final AtomicInteger hostCalls = new AtomicInteger();

    private LeakCheckTest() {}

    private static native boolean plantInFrame(int count, int mode, Runnable sample);
    private static native boolean plantAndHold(int count, int mode);
    private static native Thread startAttached(int count, int mode, boolean outward);
    private static native int attachedPlanted();
    private static native void forgetAttached();
    private static native void advance(int stage);
    private static native int stage();
    private static native void awaitStage(int stage);

    /** The host method the attached thread calls for every reference it makes. */
    static void hostCall(String made) {
        if (made != null) {
            hostCalls.incrementAndGet();
        }
    }

    private static void check(boolean ok, String what) {
        ++checks;
        System.out.println((ok ? "ok    " : "FAIL  ") + what);
        if (!ok) {
            failures.add(what);
        }
    }

    private static boolean leaks(int mode) {
        return mode == PLAIN || mode == ENSURED || mode == UNPOPPED;
    }

    private static void near(int seen, int expected, String what) {
        check(Math.abs(seen - expected) <= TOLERANCE, what + ": " + seen + " (planted " + expected
                + ", within " + TOLERANCE + ")");
    }

    /**
     * A native on a Java thread plants {@code count} references between two callbacks into Java,
     * each of which counts the thread's own references (the native's frame, seen below the
     * callback).
     */
    private static void inFrameThroughCallback(int mode, int count) throws InterruptedException {
        final List<Integer> seen = new ArrayList<>();
        final AtomicBoolean planted = new AtomicBoolean();
        final Thread worker = new Thread(() -> planted.set(
                plantInFrame(count, mode, () -> seen.add(LeakCheck.localRefsHere()))),
                "leak-frame-" + MODE_NAMES[mode]);
        worker.start();
        worker.join(TIMEOUT_MS);
        final String what = MODE_NAMES[mode] + " x" + count + " in a native frame, counted from"
                + " a callback on the same thread";
        check(planted.get() && seen.size() == 2, what + ": planted and sampled twice " + seen);
        if (seen.size() == 2) {
            near(seen.get(1) - seen.get(0), leaks(mode) ? count : 0, what);
        }
    }

    /**
     * A native on a Java thread plants {@code count} references and waits in its own code while
     * another thread counts them; then it returns and the thread parks in Java.
     */
    private static void inFrameFromAnotherThread(int mode, int count) throws InterruptedException {
        advance(0);
        final AtomicBoolean planted = new AtomicBoolean();
        final CountDownLatch returned = new CountDownLatch(1);
        final CountDownLatch finish = new CountDownLatch(1);
        final Thread worker = new Thread(() -> {
            planted.set(plantAndHold(count, mode));
            returned.countDown();
            try {
                finish.await();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        }, "leak-held-" + MODE_NAMES[mode]);
        final int notStarted = LeakCheck.localRefs(worker);
        worker.start();
        awaitStage(1);
        final int before = LeakCheck.localRefs(worker);
        advance(2);
        awaitStage(3);
        final int held = LeakCheck.localRefs(worker);
        advance(4);
        returned.await();
        // Parked: inside the native Unsafe.park, where the thread's current handle block shows.
        while (worker.getState() != Thread.State.WAITING) {
            Thread.sleep(1);
        }
        final int afterReturn = LeakCheck.localRefs(worker);
        finish.countDown();
        worker.join(TIMEOUT_MS);
        final int ended = LeakCheck.localRefs(worker);
        final String what = MODE_NAMES[mode] + " x" + count + " in a native frame, counted from"
                + " another thread";
        check(planted.get() && notStarted == 0 && ended == 0 && !worker.isAlive(),
                what + ": planted; 0 before start and after end (" + notStarted + ", " + ended + ")");
        near(held - before, leaks(mode) ? count : 0, what + " while the native holds them");
        // Returning frees the native's frame, but not frames it pushed and never popped: the
        // thread keeps those (HotSpot links them to its handle block; the block's last reference
        // goes) until its outermost Java call returns.
        near(afterReturn - before, mode == UNPOPPED ? count : 0,
                what + " after the native returned");
    }

    /**
     * A thread attached from native code plants {@code count} references, calling a host method
     * in Java with each, half, then the rest, and detaches; counted from this thread while it
     * runs (free samples), at each half (exactly), and once it has detached.
     */
    private static void attachedThread(int mode, int count) throws InterruptedException {
        final String what = MODE_NAMES[mode] + " x" + count + " on an attached thread";
        final int callsBefore = hostCalls.get();
        final Thread attached = startAttached(count, mode, true);
        check(attached != null && attached.isAlive(), what + ": attached");
        if (attached == null) {
            return;
        }
        final int idle = LeakCheck.localRefsOutsideJava(attached, TIMEOUT_MS);
        check(LeakCheck.localRefs(attached) == idle, what + ": both counts agree while it idles ("
                + idle + ")");
        final List<Integer> samples = new ArrayList<>();
        advance(2);
        while (stage() < 3) {
            samples.add(LeakCheck.localRefsOutsideJava(attached, TIMEOUT_MS));
            Thread.sleep(1);  // each count stops the VM: leave the thread time to run
        }
        final int half = LeakCheck.localRefsOutsideJava(attached, TIMEOUT_MS);
        check(attachedPlanted() == count / 2, what + ": half planted");
        near(half - idle, leaks(mode) ? count / 2 : 0, what + ", at half");
        advance(4);
        while (stage() < 5) {
            samples.add(LeakCheck.localRefsOutsideJava(attached, TIMEOUT_MS));
            Thread.sleep(1);
        }
        final int all = LeakCheck.localRefsOutsideJava(attached, TIMEOUT_MS);
        check(attachedPlanted() == count && hostCalls.get() - callsBefore == count,
                what + ": all planted, one host call each");
        near(all - idle, leaks(mode) ? count : 0, what + ", at the end");

        // While it ran: never less than before, never more than planted; for a leak, growing.
        int previous = idle;
        String wrong = "";
        final int most = idle + (leaks(mode) ? count : 0) + TOLERANCE;
        for (int i = 0; i < samples.size() && wrong.isEmpty(); ++i) {
            final int sample = samples.get(i);
            if ((leaks(mode) && sample < previous) || sample < idle || sample > most) {
                wrong = "; sample " + i + " is " + sample + " after " + previous;
            }
            previous = sample;
        }
        check(wrong.isEmpty(), what + ": " + samples.size() + " samples while it ran, "
                + (leaks(mode) ? "growing" : "flat") + " within " + idle + ".." + most + wrong);

        advance(6);
        attached.join(TIMEOUT_MS);
        awaitStage(7);
        check(!attached.isAlive() && LeakCheck.localRefs(attached) == 0,
                what + ": nothing left once it detached");
        forgetAttached();
    }

    public static void main(String[] args) throws Exception {
        final String run = args.length > 0 ? args[0] : "all";
        final String loadedAs = LeakCheck.loadedAs();
        final String expectLoadedAs = System.getProperty("expect.loadedAs");
        check(expectLoadedAs == null || loadedAs.startsWith(expectLoadedAs),
                "the detector's JVMTI environment came from " + loadedAs
                + (expectLoadedAs == null ? "" : " (expected " + expectLoadedAs + ")"));
        if (run.equals("plain")) {
            attachedThread(PLAIN, PLANTED);
        } else {
            check(LeakCheck.localRefsHere() == 0, "a thread in Java code holds none");
            inFrameThroughCallback(PLAIN, 20);  // under a frame's capacity of 32
            for (int mode : new int[] {DELETED, FRAMED, ENSURED, UNPOPPED}) {
                inFrameThroughCallback(mode, PLANTED);
                inFrameFromAnotherThread(mode, PLANTED);
                attachedThread(mode, PLANTED);
            }
        }
        for (String failure : failures) {
            System.out.println("FAILED: " + failure);
        }
        System.out.println("LeakCheckTest: " + checks + " checks, " + failures.size() + " failures");
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
