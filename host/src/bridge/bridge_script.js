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
  // ones; the end marker's index releases the channel. The host sends each packet as JSON text
  // {"id", "index", "end", "message"}.
  function deliver(packetJson) {
    var packet = JSON.parse(packetJson);
    var id = packet.id;
    var channel = channels.get(id);
    if (!channel) return;
    channel.pending.set(packet.index, { end: packet.end === true, message: packet.message });
    while (channel.pending.has(channel.next)) {
      var ready = channel.pending.get(channel.next);
      channel.pending.delete(channel.next);
      channel.next += 1;
      if (ready.end) {
        channels.delete(id);
        return;
      }
      try {
        channel.onMessage(ready.message);
      } catch (error) {
        console.error(error);
      }
    }
  }

  var bridge = {
    // The host answers with the result as JSON text, or fails with the error message.
    invoke: function (command, args) {
      return handler
        .postMessage({ command: String(command), args: args === undefined ? {} : args })
        .then(function (reply) {
          return JSON.parse(reply);
        });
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
