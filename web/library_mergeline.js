// The page helpers of emscripten's library that SDL's own page code calls without declaring
// them; app/web_page.cpp calls mergeline_web_helpers once so that the linker keeps them.
mergeInto(LibraryManager.library, {
  mergeline_web_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  mergeline_web_helpers: function() {},
});
