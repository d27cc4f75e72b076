// The adapter of the component library: everything lives in ext-all.js.
window.Ext = window.Ext || {};
