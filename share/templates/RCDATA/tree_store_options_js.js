// The options tree of the report summary and the template pages.
function optionsTreeConfig(options) {
  return {
    id: 'tree-panel',
    title: options.title,
    columns: options.columns,
    lines: false,
    rootVisible: false,
    animate: false,
    autoScroll: true,
    loader: new Ext.tree.TreeLoader({ clearOnLoad: true, baseAttrs: { uiProvider: Ext.tree.ColumnNodeUI } }),
    root: new Ext.tree.AsyncTreeNode({ id: 'source', text: 'source', expanded: true,
                                       children: typeof optionsTree != 'undefined' ? optionsTree : [] })
  };
}

function createObjectTree(options, callback) {
  var tree = new Ext.tree.ColumnTree(optionsTreeConfig(options));
  if (typeof callback == 'function') tree.getSelectionModel().on('selectionchange', callback);
  var panel = new Ext.Panel({ layout: 'fit', border: false, unstyled: true, items: [tree] });
  panel.render(options.renderElementId);
  return panel;
}

function createOptionsTree(options, callback) {
  var config = optionsTreeConfig(options);
  config.width = options.width || 600;
  config.height = options.height || 400;
  config.hideHeaders = false;
  config.header = false;
  var tree = new Ext.tree.ColumnTree(config);
  if (typeof callback == 'function') tree.getSelectionModel().on('selectionchange', callback);
  return new Ext.Panel({ id: 'treePnl', layout: 'fit', border: false, unstyled: true,
                         width: config.width, height: config.height, items: [tree] });
}
