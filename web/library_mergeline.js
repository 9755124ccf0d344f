// The page helpers of emscripten's library that SDL's own page code calls without declaring
// them; app/web_page.cpp calls mergeline_web_helpers once so that the linker keeps them.
mergeInto(LibraryManager.library, {
  mergeline_web_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  mergeline_web_helpers: function() {},
  // An answer of Module.httpGet (app/web_page.cpp) to the promise waiting for it.
  mergeline_http_answer: function(ticket, json) {
    var done = Module.httpWaiting[ticket];
    delete Module.httpWaiting[ticket];
    if (done) done(JSON.parse(UTF8ToString(json)));
  },
});
