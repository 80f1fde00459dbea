// The data folder of the page: in memory while the game runs, kept in the browser's IndexedDB
// storage between visits. It is read back before the game starts (the game must see its saved
// progress at its first read) and copied out after each save the game makes. A copy that fails
// is reported to the game's log; the data stays in memory and is offered again every 2 seconds
// and at each save until it is stored.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/data';
  var problems = (Module['brasvelStorageProblems'] = []);
  var report = function (line) {
    problems.push(line);
  };
  FS.mkdir(dir);
  // False while what is stored could not be read: saving then would replace the player's
  // progress with an empty folder.
  var writable = false;
  var busy = false;
  var again = false;
  var failing = false; // inside a streak of failed copies (reported once)
  var retry = null;
  Module['brasvelSavedCount'] = 0;
  var save = (Module['brasvelSaveData'] = function () {
    if (!writable) return;
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) {
        if (!failing) report('Saved data not stored in the browser (' + err + '): kept in memory, trying again');
        failing = true;
        if (!retry) {
          retry = setTimeout(function () {
            retry = null;
            save();
          }, 2000);
        }
      } else {
        if (failing) report('Saved data stored in the browser again');
        failing = false;
        Module['brasvelSavedCount']++;
      }
      if (again) {
        again = false;
        save();
      }
    });
  });
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    report('Browser storage unavailable (' + e + '): progress lasts until the page closes');
    return;
  }
  addRunDependency('brasvel-data');
  FS.syncfs(true, function (err) {
    if (err) report('Stored data not read from the browser (' + err + '): not saved there this visit, so it is not overwritten');
    else writable = true;
    removeRunDependency('brasvel-data');
  });
});
