'use strict';
// What a screen reader reads of the board: elements of the page's own, kept
// by the board (src/platform/WebReader.cpp), which tells show() of every
// shown control in the order Tab visits them: its name, role, checked and
// disabled states, group and box in page pixels, and the canvas's
// description. They lie under the board, unseen and untouched by the
// pointer, each over the control it stands for; a press on one (a screen
// reader's action, Enter or Space) presses that control on the board.
// Qt's own tree for the page is left off: its English button to switch it on
// is hidden as Qt puts it in.
window.heikousenReader = (() => {
  const board = document.getElementById('board');
  const root = document.createElement('div');
  root.id = 'reader';
  root.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;overflow:hidden;'
                       + 'pointer-events:none;opacity:0;z-index:-1';
  // The canvas's description, and the same again read out politely as it
  // changes (the board tells it once a drag has ended, not at every move).
  const description = document.createElement('div');
  description.id = 'reader-description';
  description.hidden = true;
  const spoken = document.createElement('div');
  spoken.setAttribute('role', 'status');
  root.append(description, spoken);
  document.body.append(root);

  let shape = '';
  let parts = [];
  let told = null;

  function press(event) {
    const index = Number(event.currentTarget.dataset.index);
    if (window.heikousenBoard && window.heikousenBoard.heikousenReaderPress)
      window.heikousenBoard.heikousenReaderPress(index);
  }

  function make(node, index) {
    const element = document.createElement(node.role === 'text' ? 'p' : node.role === 'img' ? 'div' : 'button');
    if (element.localName === 'button') {
      element.type = 'button';
      element.addEventListener('click', press);
      if (node.role !== 'button')
        element.setAttribute('role', node.role);
    } else if (node.role === 'img') {
      element.setAttribute('role', 'img');
      element.setAttribute('aria-describedby', description.id);
    }
    element.dataset.index = index;
    element.style.position = 'absolute';
    element.style.margin = '0';
    return element;
  }

  // Consecutive option buttons of one group, in a radio group named as it.
  function rebuild(nodes) {
    for (const old of root.querySelectorAll('[data-part]'))
      old.remove();
    parts = [];
    let group = null;
    nodes.forEach((node, index) => {
      const element = make(node, index);
      element.dataset.part = '';
      if (node.role === 'radio') {
        if (!group || group.getAttribute('aria-label') !== node.group) {
          group = document.createElement('div');
          group.setAttribute('role', 'radiogroup');
          group.setAttribute('aria-label', node.group);
          group.dataset.part = '';
          root.insertBefore(group, description);
        }
        group.append(element);
      } else {
        group = null;
        root.insertBefore(element, description);
      }
      parts.push(element);
    });
  }

  function update(element, node) {
    if (node.role === 'img')
      element.setAttribute('aria-label', node.name);
    else if (element.textContent !== node.name)
      element.textContent = node.name;
    if (node.role === 'checkbox' || node.role === 'radio')
      element.setAttribute('aria-checked', String(node.checked));
    if (element.localName === 'button')
      element.setAttribute('aria-disabled', String(node.disabled));
    const [left, top, width, height] = node.box;
    Object.assign(element.style, { left: left + 'px', top: top + 'px', width: width + 'px',
                                   height: height + 'px' });
  }

  function show(json) {
    const nodes = JSON.parse(json);
    const newShape = nodes.map(node => node.role + ':' + (node.group || '')).join(',');
    if (newShape !== shape) {
      rebuild(nodes);
      shape = newShape;
    }
    nodes.forEach((node, index) => update(parts[index], node));
    const drawing = nodes.find(node => node.role === 'img');
    const text = drawing ? drawing.description : '';
    if (text !== description.textContent) {
      description.textContent = text;
      if (told !== null)
        spoken.textContent = text;
    }
    told = json;
  }

  // The tree is there while the board is.
  const follow = () => { root.hidden = board.style.display !== 'block'; };
  new MutationObserver(follow).observe(board, { attributes: true, attributeFilter: ['style'] });
  follow();

  // Qt's switch for its own tree ("Enable Screen Reader"), in the shadow
  // root of each of its windows, is hidden as it comes (not removed: Qt
  // removes it from its parent itself as the window goes); Qt's canvas is
  // named as the board is.
  function mendQt(shadow) {
    for (const button of shadow.querySelectorAll('button.hidden-visually-read-by-screen-reader'))
      if (!button.hidden)
        button.hidden = true;
    for (const canvas of shadow.querySelectorAll('canvas'))
      if (canvas.getAttribute('aria-label') !== document.title)
        canvas.setAttribute('aria-label', document.title);
  }
  const watched = new WeakSet();
  function watchQt() {
    for (const host of [board, ...board.querySelectorAll('*')]) {
      const shadow = host.shadowRoot;
      if (!shadow || watched.has(shadow))
        continue;
      watched.add(shadow);
      new MutationObserver(() => mendQt(shadow)).observe(shadow, { childList: true, subtree: true });
      mendQt(shadow);
    }
  }
  new MutationObserver(watchQt).observe(board, { childList: true, subtree: true });
  watchQt();

  return { show };
})();
