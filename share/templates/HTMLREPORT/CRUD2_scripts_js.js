  // The CRUD2 page of a report: one matrix per data object. Each entry of ids
  // names the elements of one matrix: its row, its "top" link, the margin row
  // below it, its selector link and its legend.
  var crud2ActiveColor = "#92241C";
  var crud2ShowSelected = true;
  var crud2Current = (typeof ids !== "undefined" && ids.length > 0) ? ids[0][0] : "";

  function crud2Element(id) {
    return id ? document.getElementById(id) : null;
  }

  function crud2SetDisplay(id, visible) {
    var el = crud2Element(id);
    if (el)
      el.style.display = visible ? "" : "none";
  }

  function crud2MarkLink(id, active) {
    var el = crud2Element(id);
    if (el)
      el.style.color = active ? crud2ActiveColor : "";
  }

  // Shows the current matrix alone, or every matrix with the margins between them.
  function crud2Refresh() {
    if (typeof ids === "undefined")
      return;
    for (var i = 0; i < ids.length; i++) {
      var entry = ids[i];
      var visible = !crud2ShowSelected || entry[0] == crud2Current;
      crud2SetDisplay(entry[0], visible);
      crud2SetDisplay(entry[1], !crud2ShowSelected);
      crud2SetDisplay(entry[2], !crud2ShowSelected && i < ids.length - 1);
      crud2MarkLink(entry[3], entry[0] == crud2Current);
    }
  }

  // A data object of the selector list was clicked.
  function showCRUD2_local(link, tableId, callTreeLinkId) {
    crud2Current = tableId;
    crud2Refresh();
    if (!crud2ShowSelected) {
      var anchor = document.getElementsByName(tableId);
      if (anchor.length > 0 && anchor[0].scrollIntoView)
        anchor[0].scrollIntoView(true);
    }
    return false;
  }

  // "Show Selected" (single true) or "Show All".
  function picture_style_click_local(link, single) {
    crud2ShowSelected = single;
    crud2MarkLink("selector_single", single);
    crud2MarkLink("selector_all", !single);
    crud2Refresh();
    return false;
  }

  // The "Show legend" check box: the legends of every matrix.
  function show_legend_onclick(checkbox) {
    if (typeof ids === "undefined")
      return;
    for (var i = 0; i < ids.length; i++)
      crud2SetDisplay(ids[i][4], checkbox.checked);
  }

  // Called by load_diagram_page once the page has loaded: marks the first
  // selector link and shows its matrix alone.
  function crud2Start(activeColor, firstLinkId) {
    if (activeColor)
      crud2ActiveColor = activeColor;
    if (typeof ids === "undefined")
      return;
    for (var i = 0; i < ids.length; i++)
      if (ids[i][3] == firstLinkId)
        crud2Current = ids[i][0];
    picture_style_click_local(null, true);
  }
