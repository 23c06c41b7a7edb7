// Command bridge of the Talvera host, injected into every page document before the page's own
// scripts. The page finds it as window.__TALVERA__ and knows it runs inside the host.
(function () {
  'use strict';
  var handlers = window.webkit && window.webkit.messageHandlers;
  var handler = handlers && handlers.talvera;
  if (!handler || window.__TALVERA__) return;

  var channels = new Map();
  var nextChannelId = 1;

  // Arguments the host reads: at most MAX_DEPTH levels of objects and arrays, at most
  // MAX_VALUES values in all. Deeper or larger arguments are refused here with the reason, so
  // every call settles (the message transport itself fails silently on very deep values).
  var MAX_DEPTH = 32;
  var MAX_VALUES = 100000;

  // Why `args` cannot be sent, or null. Walks with its own stack: no recursion, so no depth of
  // the value can overflow the script's stack.
  function refusal(args) {
    var stack = [{ value: args, depth: 0 }];
    var seen = 0;
    while (stack.length > 0) {
      var top = stack.pop();
      if (++seen > MAX_VALUES) return 'the arguments hold more than ' + MAX_VALUES + ' values';
      var value = top.value;
      if (value === null || typeof value !== 'object') continue;
      if (top.depth >= MAX_DEPTH) return 'the arguments are nested deeper than ' + MAX_DEPTH + ' levels';
      var keys = Object.keys(value);
      for (var i = 0; i < keys.length; i++) stack.push({ value: value[keys[i]], depth: top.depth + 1 });
    }
    return null;
  }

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

  // The host fails a call with JSON text {"cause", "message"}: the call rejects with an Error of
  // that message whose cause names the host's reason ("host-busy", "refused", ...). Any other
  // rejection (the transport's own) is passed on as it is.
  function hostError(error) {
    var text = typeof error === 'string' ? error : error && error.message;
    var failure;
    try {
      failure = JSON.parse(text);
    } catch (notJson) {
      return error;
    }
    if (!failure || typeof failure.cause !== 'string' || typeof failure.message !== 'string') return error;
    return new Error(failure.message, { cause: failure.cause });
  }

  var bridge = {
    // The host answers with the result as JSON text, or fails with its error (see hostError).
    invoke: function (command, args) {
      var name = String(command);
      var message = { command: name, args: args === undefined ? {} : args };
      return new Promise(function (resolve, reject) {
        var refused = refusal(message.args);
        if (refused) throw new Error(name + ' refused: ' + refused);
        // A value the transport cannot carry throws here, and rejects the call.
        handler.postMessage(message).then(resolve, function (error) {
          reject(hostError(error));
        });
      }).then(function (reply) {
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
