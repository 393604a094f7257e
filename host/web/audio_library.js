// SDL's audio calls emscripten's autoResumeAudioContext when it makes the
// page's audio context and dynCall when it asks for samples, from code
// emscripten cannot see into; emscripten links a library function only when
// something names it as a dependency.
mergeInto(LibraryManager.library, {
  pexiro_link_audio_resume__deps: ["$autoResumeAudioContext", "$dynCall"],
  pexiro_link_audio_resume: function () {},
});
