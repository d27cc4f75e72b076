// Functions every page of the report shares.

// The report tree's filter menu and its names; the report run fills them in.
var filterFields = [
    ['', 'No filter', 'No filter', '', 'menucheckitem', 'false', 'false']
];
var filterComboboxWidth = 100;
var nt_global_observations = 'global_observations';

// The frame of that name below the window (the window itself included), or undefined.
function FindFrame(name, win)
{
  if (win == undefined)
    win = top;
  try
  {
    if (win.name == name)
      return win;
    for (var i = 0; i < win.frames.length; i++)
    {
      var f = FindFrame(name, win.frames[i]);
      if (f != undefined)
        return f;
    }
  }
  catch (e)
  {
  }
  return undefined;
}

// Scrolls the source listing to a line and marks it: a line number, or an
// address whose fragment is "#line_<n>" (the listing's own address).
function showCodeLine(line)
{
  var m = String(line).match(/#line_(\d+)/);
  var n = m ? m[1] : String(line).replace(/^line_/, "");
  if (!/^\d+$/.test(n))
    return;
  var frame = FindFrame("src_code", top);
  var win = (frame != undefined) ? frame : window;
  try
  {
    var doc = win.document;
    var prev = win.markedLine ? doc.getElementById("src_line_" + win.markedLine) : null;
    if (prev)
      prev.className = prev.className.replace(/(^| )marked_line/, "");
    var el = doc.getElementById("src_line_" + n);
    if (el)
    {
      el.className = (el.className ? el.className + " " : "") + "marked_line";
      el.scrollIntoView(true);
      win.markedLine = n;
    }
    else if (frame != undefined && frame.location.hash != "#line_" + n)
      frame.location.hash = "line_" + n;
  }
  catch (e)
  {
  }
}

// The "TOP" menu at the bottom right of a page, shown once the page is scrolled.
function createFixedBottomMenu()
{
  if (window.fixedBottomMenu != undefined)
    return;
  window.fixedBottomMenu = {
    addEvent: function (target, name, handler)
    {
      if (target.addEventListener)
        target.addEventListener(name.replace(/^on/, ""), handler, false);
      else if (target.attachEvent)
        target.attachEvent(name, handler);
    },
    init: function ()
    {
      fixedBottomMenu.showOnscroll();
    },
    showOnscroll: function ()
    {
      var div = document.getElementById("fixedbottomdiv");
      if (!div)
        return;
      var y = window.pageYOffset || document.documentElement.scrollTop || document.body.scrollTop || 0;
      div.style.position = "fixed";
      div.style.display = y > 0 ? "" : "none";
    }
  };
}

// The report tree of the left frame, when it is loaded.
function reportTreeWindow()
{
  var frame = FindFrame("object_tree", top);
  if (frame != undefined && frame.selectTreeNode != undefined)
    return frame;
  return undefined;
}

// Selects the report tree node of the page key without loading its page again.
function selectnode_only(key)
{
  var tree = reportTreeWindow();
  if (tree != undefined)
    tree.selectTreeNode(key, false);
}

// Selects the node of the page key and shows its page.
function selectnode(key)
{
  var tree = reportTreeWindow();
  if (tree != undefined)
    tree.selectTreeNode(key, true);
  else
  {
    var view = FindFrame("page_view", top);
    if (view != undefined)
      view.location = key + ".html";
  }
}

// Filters the report tree by a status key; the filter menu of the report replaces it.
function filterMainTree(key)
{
  var tree = reportTreeWindow();
  if (tree != undefined && tree.filterTree != undefined)
    tree.filterTree(key);
}

// Folds and unfolds the result trees of the script pages (li.Node with
// ExpandOpen or ExpandClosed; the click lands on its div.Expand).
if (typeof document != "undefined" && document.addEventListener)
  document.addEventListener("click", function (e)
  {
    var el = e.target;
    if (!el || !el.className || String(el.className).indexOf("Expand") != 0 || el.tagName != "DIV")
      return;
    var node = el.parentNode;
    if (!node || !node.className)
      return;
    if (node.className.indexOf("ExpandOpen") >= 0)
      node.className = node.className.replace("ExpandOpen", "ExpandClosed");
    else if (node.className.indexOf("ExpandClosed") >= 0)
      node.className = node.className.replace("ExpandClosed", "ExpandOpen");
  }, false);
