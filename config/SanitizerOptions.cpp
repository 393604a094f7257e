// Built into every program of a sanitizer build (PEXIRO_SANITIZE).
//
// GCC 12's sanitizer runtime intercepts __tls_get_addr and guesses whether a
// thread's dynamic TLS block starts with a header that glibc dropped in 2.25;
// when a block happens to sit 16 bytes past a page boundary the guess is
// wrong, the leak scan at exit reads a made-up range and its tracer dies
// ("Tracer caught signal 11", DTLS in the log). Libraries loaded at run time
// with thread-local storage (the GL driver, with a thread per core) make that
// likely. Without the interception the scan stays sound for everything the
// game allocates; only dynamic TLS blocks are not scanned as roots.
//
// The runtime finds this function among the program's exported symbols, so
// it stays visible in a build whose symbols are hidden by default.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options();

extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
