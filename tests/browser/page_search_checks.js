// Checks of crewrun's page in a frame 390 px wide (a phone), run by
// page_search_in_browser.sh in headless Chromium. The run's JSON (`run`) says
// what each search must find; the page's own search box is typed into as a
// user types, and what the page then shows is compared with it. Each failure
// is a line of the <pre id="result">; "ok" when there is none.
(function () {
  "use strict";
  var failures = [];
  var fail = function (what) { failures.push(what); };
  var frame = document.getElementById("page");

  frame.addEventListener("load", function () {
    try {
      check(frame.contentDocument, frame.contentWindow);
    } catch (e) {
      fail("the checks stopped: " + e);
    }
    document.getElementById("result").textContent =
      failures.length === 0 ? "ok" : failures.join("\n");
  });

  // Shown: not hidden by the search (itself or a part around it) and laid out.
  var shown = function (el) { return el.getClientRects().length > 0; };
  var sorted = function (list) { return list.slice().sort().join(" "); };
  var same = function (what, got, want) {
    if (sorted(got) !== sorted(want)) fail(what + ": shown [" + sorted(got) + "], expected [" + sorted(want) + "]");
  };

  var check = function (d, w) {
    var input = d.querySelector(".search input[type=search]");
    var deep = d.querySelector(".search input[type=checkbox]");
    var count = d.querySelector(".search output");
    var type = function (text, explanations) {
      deep.checked = !!explanations;
      input.value = text;
      input.dispatchEvent(new w.Event("input"));
    };
    var all = function (sel) { return Array.prototype.slice.call(d.querySelectorAll(sel)); };
    var tables = all("table.job");
    var placedRows = function () {
      var rows = [];
      tables.forEach(function (t) {
        all("#" + t.id + " tr[data-record]").forEach(function (r) {
          if (shown(r)) rows.push(r.getAttribute("data-record"));
        });
      });
      return rows;
    };
    var shownTables = function () { return tables.filter(shown).map(function (t) { return t.id; }); };
    var shownSections = function () {
      return all(".employee").filter(shown).map(function (s) { return s.id; });
    };
    var anchors = {};
    all(".employee").forEach(function (s) {
      anchors[s.querySelector("h3").textContent] = s.id;
    });
    var sectionOf = function (p) {
      return anchors[p.name + " (seniority " + (p.seniority === null ? "" : p.seniority) + ")"] ||
        anchors[p.name + " (seniority )"];
    };
    var placed = run.placements.filter(function (p) { return p.job !== null; });
    var totals = d.getElementById("totals");
    var totalsBox = function () {
      return all("#totals table").map(function (t) { return t.offsetWidth + "x" + t.offsetHeight; }).join(" ");
    };
    var totalsBefore = totalsBox();
    var totalsStay = function (what) {
      if (!shown(totals) || totalsBox() !== totalsBefore) {
        fail(what + ": the totals changed from " + totalsBefore + " to " + totalsBox());
      }
    };

    // ---- at 390 px: the first screenful, and no cell's text over another's
    if (w.innerWidth !== 390) fail("the frame is " + w.innerWidth + " px wide");
    var screenful = w.innerHeight;
    [["the heading", d.querySelector("h1")], ["the search", d.querySelector(".search") || d.body]].concat(
      all("#totals table").map(function (t) { return ["the totals' " + t.caption.textContent, t]; })
    ).forEach(function (part) {
      var box = part[1].getBoundingClientRect();
      if (box.bottom > screenful) fail(part[0] + " ends at " + Math.round(box.bottom) + " px, below the first screenful");
    });
    var files = d.getElementById("files");
    if (!files || files.parentNode.lastElementChild !== files) fail("the data files are not the last part");
    if (d.documentElement.scrollWidth > w.innerWidth + 1) {
      fail("the page is " + d.documentElement.scrollWidth + " px wide: it scrolls sideways as a whole");
    }
    var range = d.createRange();
    // The box of the cell's text itself, wherever it runs (a sort button's
    // text may run out of the button).
    var textBox = function (cell) {
      var box = null;
      var walk = d.createTreeWalker(cell, 4);
      for (var n = walk.nextNode(); n; n = walk.nextNode()) {
        if (n.nodeValue.trim() === "") continue;
        range.selectNodeContents(n);
        var r = range.getBoundingClientRect();
        box = box === null ? { left: r.left, right: r.right, top: r.top, bottom: r.bottom } : {
          left: Math.min(box.left, r.left), right: Math.max(box.right, r.right),
          top: Math.min(box.top, r.top), bottom: Math.max(box.bottom, r.bottom)
        };
      }
      if (box !== null) box.width = box.right - box.left;
      return box || { left: 0, right: 0, top: 0, bottom: 0, width: 0 };
    };
    var apart = function (a, b) {
      return a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
    };
    var overlaps = 0;
    all("table tr").forEach(function (row) {
      var cells = Array.prototype.slice.call(row.cells);
      var boxes = cells.map(function (c) { return { cell: c.getBoundingClientRect(), text: textBox(c) }; });
      boxes.forEach(function (b, i) {
        var t = b.text, c = b.cell;
        if (t.width > 0 && (t.left < c.left - 0.5 || t.right > c.right + 0.5)) {
          if (overlaps++ < 5) fail("\"" + cells[i].textContent.trim() + "\" runs out of its cell");
        }
        for (var j = i + 1; j < boxes.length; j++) {
          if (t.width > 0 && boxes[j].text.width > 0 && !apart(t, boxes[j].text)) {
            if (overlaps++ < 5) fail("\"" + cells[i].textContent.trim() + "\" overlaps \"" + cells[j].textContent.trim() + "\"");
          }
        }
      });
    });
    // Each table is as wide as the screen at most, or scrolls in a box of its own.
    all("table").forEach(function (t) {
      var box = t.getBoundingClientRect();
      if (box.right > w.innerWidth + 0.5 && w.getComputedStyle(t).overflowX !== "auto") {
        fail("a table of " + Math.round(box.width) + " px runs off the screen");
      }
    });

    if (!input || !deep || !count) { fail("no search box"); return; }

    // ---- by job: the job's table whole, no other
    var byJob = {};
    placed.forEach(function (p) { byJob[p.job] = p.job_description; });
    var picker = Object.keys(byJob).filter(function (j) { return byJob[j] === "Order picker"; })[0];
    type("ORDER picker");
    same("by job", shownTables(), ["job-" + picker]);
    var pickerTable = d.getElementById("job-" + picker);
    var hiddenRows = Array.prototype.filter.call(pickerTable.tBodies, function (b) { return true; })
      .reduce(function (n, b) { return n + Array.prototype.filter.call(b.rows, function (r) { return !shown(r); }).length; }, 0);
    if (hiddenRows !== 0) fail("by job: " + hiddenRows + " rows of the job's table hidden");
    if (!/1 job/.test(count.textContent)) fail("by job: the count says \"" + count.textContent + "\"");
    totalsStay("by job");

    // ---- by seniority: that seniority exactly, leading zeros aside
    var four = run.placements.filter(function (p) { return p.seniority === 4; });
    if (four.length !== 1) fail("the sample has " + four.length + " employees of seniority 4");
    ["4", "04"].forEach(function (q) {
      type(q);
      same("seniority " + q + ": placements", placedRows(),
        placed.filter(function (p) { return p.seniority === 4; }).map(function (p) { return String(p.record); }));
      same("seniority " + q + ": sections", shownSections(), four.map(sectionOf));
      if (!/1 employee of seniority 4/.test(count.textContent)) fail("seniority " + q + ": the count says \"" + count.textContent + "\"");
      totalsStay("seniority " + q);
    });

    // ---- by name: any part, any case; the explanations only when asked
    var bennett = run.placements.filter(function (p) { return p.name.toLowerCase().indexOf("bennett") >= 0; });
    type("Bennett");
    same("by name: placements", placedRows(),
      bennett.filter(function (p) { return p.job !== null; }).map(function (p) { return String(p.record); }));
    same("by name: sections", shownSections(), bennett.map(sectionOf));
    if (count.textContent.indexOf(bennett.length + " employees by name") < 0) fail("by name: the count says \"" + count.textContent + "\"");
    totalsStay("by name");
    // A job's name stands in the explanations of those who got it.
    type("order picker", true);
    var got = shownSections();
    placed.filter(function (p) { return String(p.job) === picker; }).forEach(function (p) {
      if (got.indexOf(sectionOf(p)) < 0) fail("by job in the explanations: " + sectionOf(p) + " not shown");
    });
    if (!/named in the explanations/.test(count.textContent)) fail("by job in the explanations: the count says \"" + count.textContent + "\"");
    type("order picker");
    if (shownSections().length !== 0) fail("by job: " + shownSections().length + " explanations shown, not asked for");

    // ---- by shift: that shift's rows of every job
    type("grave");
    var graveJobs = {};
    placed.forEach(function (p) { if (p.shift === 3) graveJobs["job-" + p.job] = 1; });
    run.vacancies.forEach(function (v) { if (v.shift === 3) graveJobs["job-" + v.job] = 1; });
    same("by shift", shownTables(), Object.keys(graveJobs));
    same("by shift: placements", placedRows(),
      placed.filter(function (p) { return p.shift === 3; }).map(function (p) { return String(p.record); }));
    all("table.job tbody").forEach(function (b) {
      if (shown(b) && b.getAttribute("data-shift") !== "3") fail("by shift: a body of shift " + b.getAttribute("data-shift") + " shown");
    });
    totalsStay("by shift");

    // ---- nothing typed: everything again
    type("");
    if (shownTables().length !== tables.length) fail("cleared: " + shownTables().length + " of " + tables.length + " tables");
    if (count.textContent !== "") fail("cleared: the count says \"" + count.textContent + "\"");
    type("no such name at all");
    if (count.textContent !== "Nothing found") fail("nothing found: the count says \"" + count.textContent + "\"");
    totalsStay("nothing found");
  };
})();
