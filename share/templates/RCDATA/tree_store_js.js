// The report tree panel of the left frame.
var teTimer = false;
var teExpandingNodes = [];
var teSliceSize = 50;

function teClientHeight() {
  return (window.innerHeight || document.documentElement.clientHeight) - 30;
}

function teClientWidth() {
  return window.innerWidth || document.documentElement.clientWidth;
}

function teRemoveExpanding(node) {
  var i = teExpandingNodes.indexOf(node);
  if (i >= 0) teExpandingNodes.splice(i, 1);
}

function teUnmaskPanel() {
  var pnl = Ext.getCmp('treePnl');
  if (pnl && pnl.el) pnl.el.unmask();
}

// Renders the node's children, a slice per tick, then calls done.
function teRenderSlices(node, pause, done) {
  var ui = node.ui;
  var step = function () {
    if (!ui.rendered || ui.childrenRendered >= node.childNodes.length) {
      done();
      return;
    }
    ui.renderChildren(ui.childrenRendered + teSliceSize);
    if (ui.childrenRendered >= node.childNodes.length) done();
    else setTimeout(step, pause);
  };
  step();
}

function getTreeConfig(options, selectionchange, filter, legacy) {
  var config = {
    id: 'tree-panel',
    title: options.title,
    columns: options.columns,
    useArrows: true,
    lines: true,
    rootVisible: false,
    animate: false,
    autoScroll: true,
    isCurrentlySelecting: false,
    nodeTip: function (node) {
      return String(node.id) + ' ' + String(node.attributes.text || '').replace(/<[^>]*>/g, '');
    },
    loader: new Ext.tree.TreeLoader({ uiProviders: { col: Ext.tree.ColumnNodeUI },
                                      baseAttrs: { uiProvider: Ext.tree.ColumnNodeUI } }),
    root: new Ext.tree.AsyncTreeNode({ id: 'source', text: 'source', expanded: true,
                                       children: typeof mainTree != 'undefined' ? mainTree : [] }),
    listeners: {
      beforeexpandnode: function (node) {
        var tree = this;
        if (tree.isCurrentlySelecting || teTimer == 'bulk-expand' || node.expanded || node.isRoot ||
            !node.ui.rendered)
          return true;
        if (teExpandingNodes.indexOf(node) >= 0)
          return node.ui.childrenRendered >= node.childNodes.length;
        teExpandingNodes.push(node);
        teRenderSlices(node, 0, function () {
          node.expand(false, false);
          if (top.nodeId) {
            try {
              var id = top.nodeId;
              top.nodeId = '';
              selectnode(id, top.tabId, top.anchor);
            } catch (e) {
            }
          }
        });
        return false;
      },
      expandnode: function (node) {
        var tree = this;
        if (node.ui.iconNode && node.attributes.iconCls)
          Ext.get(node.ui.iconNode).addClass(node.attributes.iconCls + '-expanded');
        teRemoveExpanding(node);
        if (teTimer == 'bulk-expand' || teExpandingNodes.length || tree.isCurrentlySelecting || node.isRoot)
          return;
        teUnmaskPanel();
        if (!node.hasChildNodes() || !node.ui.rendered || !tree.body) return;
        var body = tree.body.dom, rowH = node.ui.elNode.offsetHeight || 18;
        var last = node.lastChild;
        var nodeTop = node.ui.elNode.getBoundingClientRect().top - body.getBoundingClientRect().top + body.scrollTop;
        var lastBottom = last.ui.rendered ? last.ui.elNode.getBoundingClientRect().bottom -
                                            body.getBoundingClientRect().top + body.scrollTop : nodeTop;
        if (lastBottom - nodeTop <= body.clientHeight - 2 * rowH) {
          tree.body.scrollChildIntoView(node.ui.elNode);
          if (last.ui.rendered) tree.body.scrollChildIntoView(last.ui.elNode);
        } else {
          var want = nodeTop - 2 * rowH;
          if (want >= 0 && want <= body.scrollHeight - body.clientHeight) body.scrollTop = want;
        }
      },
      collapsenode: function (node) {
        if (node.ui.iconNode && node.attributes.iconCls)
          Ext.get(node.ui.iconNode).removeClass(node.attributes.iconCls + '-expanded');
      }
    },
    _selectPath: function (path, callback) {
      var tree = this;
      if (tree.isCurrentlySelecting) return;
      tree.isCurrentlySelecting = true;
      setTimeout(function () {
        var keys = String(path).split(tree.pathSeparator);
        if (keys.length && keys[0] === '') keys.shift();
        if (keys.length && keys[0] == tree.root.id) keys.shift();
        var finish = function (node) {
          if (node) tree.getSelectionModel().select(node);
          tree.isCurrentlySelecting = false;
          if (callback) callback(node || false);
        };
        var walk = function (cur, i) {
          if (!cur) { finish(null); return; }
          if (i >= keys.length) { finish(cur); return; }
          teRenderSlices(cur, 5, function () {
            var next = cur.findChild('id', keys[i]);
            if (next && i < keys.length - 1) next.expand();
            walk(next, i + 1);
          });
        };
        tree.root.expand();
        walk(tree.root, 0);
      }, 100);
    },
    _expandAll: function (callback) {
      if (this.isCurrentlySelecting) return;
      this.expandAll();
      if (callback) callback();
    },
    _collapseAll: function (callback) {
      var tree = this;
      if (tree.isCurrentlySelecting) return;
      setTimeout(function () {
        tree.collapseAll();
        if (callback) callback();
      }, 100);
    },
    _expandTopmost: function (callback) {
      var tree = this;
      if (tree.isCurrentlySelecting) return;
      setTimeout(function () {
        tree.collapseAll();
        tree.root.expand();
        tree.root.expandChildNodes(false);
        if (callback) callback();
      }, 100);
    },
    _expandAll2: function () {
      this.isCurrentlySelecting = true;
      try { this.expandAll(); } finally { this.isCurrentlySelecting = false; }
    },
    _collapseAll2: function () {
      this.isCurrentlySelecting = true;
      try { this.collapseAll(); } finally { this.isCurrentlySelecting = false; }
    },
    _expandTopmost2: function () {
      this.isCurrentlySelecting = true;
      try {
        this.collapseAll();
        this.root.expand();
        this.root.expandChildNodes(false);
      } finally {
        this.isCurrentlySelecting = false;
      }
    },
    _ensureVisible: function (node) {
      if (!node) return;
      node.ensureVisible();
      if (node.ui.rendered && this.body) this.body.scrollChildIntoView(node.ui.getAnchor());
    }
  };
  if (legacy) {
    config.width = teClientWidth();
    config.height = teClientHeight();
  } else {
    config.tbar = createMainTreeToolbar();
  }
  return config;
}

function createObjectTree(options, selectionchange, filter, config) {
  var legacy = options.renderElementId != undefined;
  var tree = new Ext.tree.ColumnTree(config || getTreeConfig(options, selectionchange, filter, legacy));
  if (typeof selectionchange == 'function')
    tree.getSelectionModel().on('selectionchange', function (sm, node) {
      if (!tree.silentSelect) selectionchange(tree, node);
    });
  var panel = new Ext.Panel({ id: 'treePnl', layout: 'fit', border: false, unstyled: true, items: [tree] });
  if (legacy) {
    var el = document.getElementById(options.renderElementId);
    panel.render(el);
    var fit = function () {
      var w = teClientWidth(), h = teClientHeight();
      el.style.width = w + 'px';
      el.style.height = h + 'px';
      panel.setSize(w, h);
      tree.setSize(w, h);
    };
    fit();
    window.addEventListener('resize', fit);
  }
  return panel;
}
