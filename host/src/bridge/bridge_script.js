// Command bridge of the Talvera host, injected into every page document before the page's own
// scripts. The page finds it as window.__TALVERA__ and knows it runs inside the host.
(function () {
  'use strict';
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers.talvera;
  if (!handler || window.__TALVERA__) return;

  var channels = new Map();
  var nextChannelId = 1;

  // Delivers indexed channel messages in index order: an early message waits for the earlier
  // ones; the end marker's index releases the channel.
  function deliver(id, index, end, messageJson) {
    var channel = channels.get(id);
    if (!channel) return;
    channel.pending.set(index, { end: end, message: end ? null : JSON.parse(messageJson) });
    while (channel.pending.has(channel.next)) {
      var packet = channel.pending.get(channel.next);
      channel.pending.delete(channel.next);
      channel.next += 1;
      if (packet.end) {
        channels.delete(id);
        return;
      }
      try {
        channel.onMessage(packet.message);
      } catch (error) {
        console.error(error);
      }
    }
  }

  var bridge = {
    invoke: function (command, args) {
      return handler.postMessage({ command: String(command), args: args === undefined ? {} : args });
    },
    channel: function (onMessage) {
      var id = nextChannelId++;
      channels.set(id, { onMessage: onMessage, next: 0, pending: new Map() });
      return { id: id, toString: function () { return '__CHANNEL__:' + id; } };
    },
    __deliver: deliver,
  };
  Object.defineProperty(window, '__TALVERA__', { value: Object.freeze(bridge), enumerable: false });
})();
