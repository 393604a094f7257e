// The progress record pexiro.dat (228 bytes, no header), as the game writes
// it: reserved bytes 0..11, the hint count at 12 (int32, little-endian),
// reserved bytes 16..27, then one byte per campaign level 28..227 (4 stages
// of 50, stage-major), non-zero when solved.
//
// Two records meet when another tab (or an older page) wrote the stored
// record since this tab last read or wrote it. merge() keeps what both know:
// this tab's own changes since `base` go on top of the stored record, so a
// level solved anywhere stays solved and hints bought or spent here are
// counted once.
"use strict";

var PexiroRecord = (function () {
  var SIZE = 228;
  var HINTS = 12;
  var SOLVED = 28;

  function isRecord(bytes) {
    return ArrayBuffer.isView(bytes) && bytes.BYTES_PER_ELEMENT === 1 && bytes.length === SIZE;
  }

  function hints(bytes) {
    return new DataView(bytes.buffer, bytes.byteOffset, bytes.length).getInt32(HINTS, true);
  }

  function setHints(bytes, count) {
    new DataView(bytes.buffer, bytes.byteOffset, bytes.length).setInt32(HINTS, count, true);
  }

  function solvedCount(bytes) {
    var count = 0;
    for (var i = SOLVED; i < SIZE; i++) if (bytes[i] !== 0) count++;
    return count;
  }

  // The record to store when this tab's game wrote `mine`, having started
  // from `base` (null: it found no record), and the store holds `stored`.
  // Anything that is not a whole record on either side is taken as it is.
  function merge(mine, base, stored) {
    if (!isRecord(mine) || !isRecord(stored)) return mine;
    var merged = new Uint8Array(stored);
    var known = isRecord(base) ? base : null;
    for (var i = 0; i < SIZE; i++) {
      if (i >= HINTS && i < HINTS + 4) continue;
      if (i >= SOLVED) {
        // Solved marks: the union, unless this tab's own play cleared one.
        var clearedHere = known && known[i] !== 0 && mine[i] === 0;
        merged[i] = clearedHere ? 0 : Math.max(mine[i], stored[i]);
      } else if (!known || mine[i] !== known[i]) {
        merged[i] = mine[i];
      }
    }
    var count = known ? hints(stored) + hints(mine) - hints(known)
                      : Math.max(hints(stored), hints(mine));
    setHints(merged, Math.max(0, count));
    return merged;
  }

  return { SIZE: SIZE, merge: merge, hints: hints, solvedCount: solvedCount };
})();
