// Functions every page of the report shares.

// The report tree's filter menu and its names; the report run fills them in.
var filterFields = [
    ['', 'No filter', 'No filter', '', 'menucheckitem', 'false', 'false']
];
var filterComboboxWidth = 100;
var nt_global_observations = 'global_observations';
// The type of the tree entries of folders and scripts.
var nt_object_type = 'undefined';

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

// The report tree panel and its window: the tree frame of the report, or this
// window when it holds the tree itself.
function reportTree()
{
  var wins = [window, FindFrame("object_tree", top)];
  for (var i = 0; i < wins.length; i++)
  {
    try
    {
      var w = wins[i];
      if (w != undefined && w.Ext != undefined && w.Ext.getCmp != undefined && w.Ext.getCmp("tree-panel") != undefined &&
          w.Ext.getCmp("tree-panel").root != undefined)
        return { win: w, tree: w.Ext.getCmp("tree-panel") };
    }
    catch (e)
    {
    }
  }
  return undefined;
}

function in_array(value, arr)
{
  if (arr == undefined)
    return false;
  for (var i = 0; i < arr.length; i++)
    if (arr[i] == value)
      return true;
  return false;
}

// A node is shown when it and its parents are not hidden.
function nodeShown(node)
{
  for (var p = node; p != null && !p.isRoot; p = p.parentNode)
    if (p.hidden)
      return false;
  return true;
}

// The first shown node from this one on, in tree order (the node itself first).
function nodeNext(node)
{
  while (node != null)
  {
    if (nodeShown(node))
      return node;
    var n = node;
    node = null;
    while (n != null && !n.isRoot)
    {
      if (n.nextSibling != null)
      {
        node = n.nextSibling;
        break;
      }
      n = n.parentNode;
    }
  }
  return null;
}

// The first shown node below the parent whose type attribute is the type.
function findNodeByType(parent, type)
{
  if (parent == undefined)
    return null;
  for (var i = 0; i < parent.childNodes.length; i++)
  {
    var c = parent.childNodes[i];
    if (c.hidden)
      continue;
    if (c.attributes.type == type)
      return c;
    var d = findNodeByType(c, type);
    if (d != null)
      return d;
  }
  return null;
}

// Selects the node of the page key and shows its page (with its tab and
// anchor). A node under collapsed folders is selected once they are open.
function selectnode(key, tabId, anchor)
{
  var t = reportTree();
  if (t == undefined)
  {
    var view = FindFrame("page_view", top);
    if (view != undefined)
      view.location = key + ".html";
    return;
  }
  var node = t.tree.getNodeById(key);
  if (node == undefined)
    return;
  for (var p = node.parentNode, chain = []; p != null && !p.isRoot; p = p.parentNode)
    chain.unshift(p);
  for (var i = 0; i < chain.length; i++)
  {
    if (!chain[i].expanded)
    {
      try
      {
        top.nodeId = key;
        top.tabId = tabId;
        top.anchor = anchor;
      }
      catch (e)
      {
      }
      chain[i].expand();
      if (!chain[i].expanded)
        return;
    }
  }
  try
  {
    if (tabId != undefined)
      top.tabId = tabId;
    if (anchor != undefined)
      top.anchor = anchor;
  }
  catch (e)
  {
  }
  var sm = t.tree.getSelectionModel();
  if (sm.getSelectedNode() == node)
    sm.fireEvent("selectionchange", sm, node, node);
  else
    sm.select(node);
  if (t.tree._ensureVisible != undefined)
    t.tree._ensureVisible(node);
}

// Selects the report tree node of the page key without loading its page again.
function selectnode_only(key)
{
  var t = reportTree();
  if (t == undefined)
    return;
  var node = t.tree.getNodeById(key);
  if (node == undefined)
    return;
  t.tree.silentSelect = true;
  try
  {
    node.ensureVisible();
    t.tree.getSelectionModel().select(node);
  }
  finally
  {
    t.tree.silentSelect = false;
  }
}

// Filters the report tree by a status key; an empty key clears the filter.
function filterMainTree(key, tabId, selectFolder)
{
  var t = reportTree();
  if (t == undefined || t.tree.filter == undefined)
    return;
  if (key == undefined || key == "")
    t.tree.filter.filterTree("", "", tabId, selectFolder);
  else
    t.tree.filter.filterTree("true", key, tabId, selectFolder);
}

// The shown rows of the tree in display order.
function shownRows(tree)
{
  var rows = [];
  var walk = function (parent)
  {
    for (var i = 0; i < parent.childNodes.length; i++)
    {
      var c = parent.childNodes[i];
      if (c.hidden)
        continue;
      rows.push(c);
      if (c.expanded)
        walk(c);
    }
  };
  walk(tree.root);
  return rows;
}

function moveTreeSelection(tree, step)
{
  if (tree == undefined)
    return;
  var rows = shownRows(tree);
  if (rows.length == 0)
    return;
  var i = rows.indexOf(tree.getSelectionModel().getSelectedNode());
  var next = i < 0 ? rows[0] : rows[Math.max(0, Math.min(rows.length - 1, i + step))];
  if (next != rows[i])
  {
    tree.getSelectionModel().select(next);
    if (tree._ensureVisible != undefined)
      tree._ensureVisible(next);
  }
}

function moveTreeUpForArrow(tree) { moveTreeSelection(tree, -1); }
function moveTreeDownForArrow(tree) { moveTreeSelection(tree, 1); }

// Colours the clicked link with SelectColor and gives the last one its colour back.
function ObjectSetColor(obj)
{
  if (typeof LastObj != "undefined" && LastObj != null && LastObj != obj)
    LastObj.style.color = (typeof LastObjColor != "undefined") ? LastObjColor : "";
  if (obj == undefined || obj == null)
    return;
  if (typeof LastObj == "undefined" || LastObj != obj)
    LastObjColor = obj.style.color;
  obj.style.color = (typeof SelectColor != "undefined") ? SelectColor : "#92241C";
  LastObj = obj;
}

// A menu that keeps its place in the window while the page scrolls: the
// element of that id, shown only once the page is scrolled when asked.
function fixedMenuOf(id, onlyScrolled)
{
  return {
    addEvent: function (obj, evt, fn)
    {
      if (obj.addEventListener)
        obj.addEventListener(evt.replace(/^on/, ""), fn, false);
    },
    init: function ()
    {
      var el = document.getElementById(id);
      if (el == null)
        return;
      el.style.position = "fixed";
      if (!onlyScrolled)
        el.style.display = "block";
    },
    showOnscroll: function ()
    {
      var el = document.getElementById(id);
      if (el == null || !onlyScrolled)
        return;
      var scrolled = (window.pageYOffset || document.documentElement.scrollTop || document.body.scrollTop) > 0;
      el.style.display = scrolled ? "block" : "none";
    }
  };
}

// The start of a diagram page with a selector list: the page's own script
// (crud2Start of the CRUD2 page) runs once the page has loaded, with the
// colour of the marked link and the id of the selector link to show first.
function load_diagram_page(activeColor, a, b, c, firstLinkId)
{
  var run = function ()
  {
    if (typeof crud2Start == "function")
      crud2Start(activeColor, firstLinkId);
  };
  if (document.readyState == "complete")
    run();
  else
    window.addEventListener("load", run, false);
}

function createFixedMenu()
{
  fixedMenu = fixedMenuOf("fixedmenudiv", false);
  return fixedMenu;
}

function createFixedBottomMenu()
{
  fixedBottomMenu = fixedMenuOf("fixedbottomdiv", true);
  return fixedBottomMenu;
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
