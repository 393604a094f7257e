package org.pexiro_test.leaks;

/**
 * The JVM tests' leak detector: how many JNI local references a Java thread holds, counted
 * exactly through JVMTI by the native library {@code libpexiro_leak_probe.so}
 * (tests/jvm/leaks/LeakProbe.cpp). {@code -Xcheck:jni} warns only when one frame's handle block
 * passes its capacity (32, or what EnsureLocalCapacity or PushLocalFrame asked for): it says
 * nothing of references kept under a capacity asked for, nor of frames pushed and never popped
 * (an early return between PushLocalFrame and PopLocalFrame), however many. This counts them all.
 *
 * <h2>Starting the VM</h2>
 * Put {@code ${PEXIRO_LEAK_CHECK_CLASSES}} on the class path and name the library with
 * {@code -Dpexiro.leakProbe=<path>}: {@code ${PEXIRO_LEAK_CHECK_VM_ARGS}} on the command line,
 * after {@code ${PEXIRO_JVM}} (tests/jvm/leaks/CMakeLists.txt sets both for tests defined after
 * {@code add_subdirectory(leaks)}). Nothing else: on this JDK (HotSpot 17) the library adds its
 * JVMTI capabilities (can_tag_objects, can_suspend) in the live phase, from JNI_OnLoad when this
 * class loads it, so no {@code -agentpath} is needed. A VM that offers them only at start takes
 * {@code -agentpath:${PEXIRO_LEAK_PROBE}} too; the counting is the same, and {@link #loadedAs()}
 * tells which way the library got them. -Xcheck:jni and the sanitizer build's preloaded runtime
 * (${PEXIRO_JVM}) are fine.
 *
 * <h2>What is counted</h2>
 * Every JNI local reference of every native method frame on the thread's stack, while the native
 * runs, waits or has called back into Java, including frames it pushed (PushLocalFrame) and has
 * not popped; and for a thread attached from native code (AttachCurrentThread) those of its
 * outermost level, which stay until it detaches. The count of the calling thread holds nothing of
 * this class's own call, so a thread may count itself from a callback. Two things show only at
 * some moments, as HotSpot's heap walk reports them:
 * <ul>
 *   <li>an attached thread's outermost level, only while the thread is in its own native code
 *       and not inside a call into Java: {@link #localRefsOutsideJava} suspends it at such a
 *       moment (no Java frame alone is not enough: see LeakProbe.cpp);
 *   <li>frames a native pushed and never popped outlive its return (HotSpot keeps them on the
 *       thread until its outermost Java call returns) and show while the thread is in a native
 *       method, e.g. parked ({@link Thread.State#WAITING}), not while it runs Java code.
 * </ul>
 * A count costs a safepoint (about 0.2 ms): sleep a little between counts of a busy thread.
 *
 * <h2>Using it in a test</h2>
 * Count, run the work, count again, and fail on growth. For a native method that makes outward
 * calls in a loop on a thread of the test, count that thread from another while the loop runs
 * (its references are freed when the native returns): a leak of one reference a call shows as
 * thousands. tests/jvm/leaks/ModuleLeakTest.java does this on the module's reward polling:
 * <pre>{@code
 * Thread game = new Thread(() -> poll.invoke(null, 100_000), "game");  // the bridge probe's native
 * int before = LeakCheck.localRefs(game);                               // 0: not started
 * game.start();
 * int most = before;
 * while (game.isAlive()) {                                              // during the 100,000 calls
 *     most = Math.max(most, LeakCheck.localRefs(game));
 *     Thread.sleep(1);
 * }
 * LeakCheck.requireNoGrowth("reward polling", before, most, 4);         // a call's frame: <= 4
 * }</pre>
 * For a thread attached from native code (the module's own game thread on a phone host, whose
 * references stay until it detaches), count with {@code LeakCheck.localRefsOutsideJava(thread,
 * 5_000)} before and after its calls. For a native called on the test's own thread, count from a
 * Java callback it makes: {@code LeakCheck.localRefsHere()}. tests/jvm/leaks/LeakCheckTest.java
 * proves each of these ways on planted leaks.
 */
public final class LeakCheck {
    static {
        final String path = System.getProperty("pexiro.leakProbe");
        if (path != null) {
            System.load(path);
        } else {
            System.loadLibrary("pexiro_leak_probe");
        }
    }

    private LeakCheck() {}

    /**
     * The JNI local references {@code thread} holds now; 0 for a thread not started or ended.
     *
     * @throws IllegalStateException when the VM gave the library no JVMTI heap walk
     */
    public static native int localRefs(Thread thread);

    /** The calling thread's JNI local references, below this call. */
    public static int localRefsHere() {
        return localRefs(Thread.currentThread());
    }

    /**
     * The JNI local references of {@code thread}, another thread, counted while it is suspended
     * with no Java frame on its stack: for a thread attached from native code, whose outermost
     * references show only then. Waits up to {@code timeoutMillis} for such a moment.
     *
     * @throws IllegalStateException when the thread stays in Java code, or has Java frames of its
     *     own, for the whole time (a thread started from Java always has: use {@link #localRefs})
     */
    public static int localRefsOutsideJava(Thread thread, long timeoutMillis)
            throws InterruptedException {
        final long end = System.nanoTime() + timeoutMillis * 1_000_000L;
        while (true) {
            final int count = localRefsOutsideJava0(thread);
            if (count >= 0) {
                return count;
            }
            if (System.nanoTime() - end > 0) {
                throw new IllegalStateException(
                        thread.getName() + " was inside Java code at every try for " + timeoutMillis
                        + " ms");
            }
            Thread.sleep(0, 100_000);
        }
    }

    /**
     * Fails when {@code after} exceeds {@code before} by more than {@code slack}.
     *
     * @throws IllegalStateException naming {@code what} and the counts
     */
    public static void requireNoGrowth(String what, int before, int after, int slack) {
        if (after - before > slack) {
            throw new IllegalStateException(what + " leaks JNI local references: " + before
                    + " before, " + after + " after (" + (after - before) + " more, " + slack
                    + " allowed)");
        }
    }

    /** How the library got its JVMTI environment: from JNI_OnLoad or from -agentpath. */
    public static native String loadedAs();

    private static native int localRefsOutsideJava0(Thread thread);
}
