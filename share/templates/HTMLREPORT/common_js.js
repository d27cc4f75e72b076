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

// Scrolls the source frame to the line and marks it.
function showCodeLine(line)
{
  var frame = FindFrame("src_code", top);
  if (frame == undefined)
    return;
  try
  {
    var doc = frame.document;
    var prev = doc.getElementById("line_" + frame.markedLine);
    if (prev)
      prev.className = prev.className.replace(" marked_line", "");
    var el = doc.getElementById("line_" + line);
    if (el)
    {
      el.className = el.className + " marked_line";
      el.scrollIntoView(true);
      frame.markedLine = line;
    }
    else
      frame.location.hash = "line_" + line;
  }
  catch (e)
  {
  }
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
